#pragma once
// The banner the game controller shows as the first stage of the first level
// begins: it plays its act when it opens and closes itself when the act ends.
// Built in PanelStageEnter.cpp with the reward-stage banner and the solving
// cover, which share its frame.

#include "game/screens/common/TweenAct.h"
#include "platform/engine/Ref.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelTutorialStageEnter : public PopupBase {
 public:
  engine::Ref<TweenAct> tweenAct;  // weak

  void Open(Action onFinishOpening, Action onClose) override;

  static PanelTutorialStageEnter* Create(engine::Transform* parent);
};
