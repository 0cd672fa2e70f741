#pragma once
// The banner the game controller shows as a reward stage begins: it plays its
// act when it opens and closes itself when the act ends. Built in
// PanelStageEnter.cpp.

#include "game/screens/common/TweenAct.h"
#include "platform/engine/Ref.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelRewardStageEnter : public PopupBase {
 public:
  engine::Ref<TweenAct> hintStageEnterAct;  // weak

  void Open(Action onFinishOpening, Action onClose) override;

  static PanelRewardStageEnter* Create(engine::Transform* parent);
};
