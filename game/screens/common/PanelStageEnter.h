#pragma once
// The banners the game controller shows as a stage begins: one on the first
// stage of the first level, one on a reward stage. Each plays its act when
// it opens and closes itself when the act ends. The solving cover, shown
// while the hint's solution is searched, has no behaviour of its own.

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

class PanelRewardStageEnter : public PopupBase {
 public:
  engine::Ref<TweenAct> hintStageEnterAct;  // weak

  void Open(Action onFinishOpening, Action onClose) override;

  static PanelRewardStageEnter* Create(engine::Transform* parent);
};

class PanelSolve : public PopupBase {
 public:
  static PanelSolve* Create(engine::Transform* parent);
};
