#pragma once
// The move reward popup: after a move item was used, a spinning counter draws
// how many moves come off the stage's move count (10 to 50 percent of it,
// never above half), then shows the draw and sends it as MoveReward. The back
// key closes it only once the draw is shown.

#include "framework/time/TaskManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelMoveReward : public PopupBase {
 public:
  float ACT_DURATION = 2.0f;
  float MAX_REWARD_RATE = 50.0f;
  static constexpr float SPIN_STEP_SECONDS = 0.05f;

  engine::Ref<engine::ui::UIButton> btnSkip;            // weak
  engine::Ref<engine::ui::UIButton> btnClose;           // weak
  engine::Ref<engine::ui::UILabel> lblRewardMoveCount;  // weak
  engine::Ref<engine::GameObject> widClaim;             // weak
  int rewardMoveCount = 0;
  int maxRewardMoveCount = 0;

  void Init(Korvi::PopupType type) override;
  /// Computes the maximum and the draw, shows the skip button, hides the claim and spins.
  void Set(int curMoveCount);
  /// Opens the popup with Set(curMoveCount); null while it is open already.
  static PanelMoveReward* Show(int curMoveCount);
  bool CanClose() override;

  /// moveCount x rate %, to the nearest integer (a half to the even one); below 2 gives 1.
  static int CalcMoveCount(int moveCount, float rate);
  /// A rate of 10, 20, 30, 40 or 50 % drawn with the weights 35, 30, 20, 10, 5; never above the maximum.
  int GetRewardMoveCount(int curMove) const;
  void PlayAct();
  void SkipAct() { OnActEnd(); }
  void OnActEnd();
  void SetMoveCount(int moveCount);
  void OnClick_Skip() { OnActEnd(); }
  void OnClick_Close();

  static PanelMoveReward* Create(engine::Transform* parent);

 private:
  engine::Routine Spin();
  engine::Coroutine spinRoutine_;
  Korvi::Task actEnd_;
};
