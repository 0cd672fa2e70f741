#pragma once
// The hint and coin reward popup: a gift box opens, reward icons fly one
// after another from their slots to the counter, and the counter rises by each
// icon's share as it arrives; the popup closes itself 0.3 s after the last
// arrival. It grants nothing: its openers changed the balance before (the
// backend's answer) or not at all, so the counter starts at the balance less
// the amount and lands on the balance.

#include <memory>
#include <vector>

#include "game/screens/common/NumberPlusActor.h"
#include "platform/anim/Animation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UILabel.h"
#include "puzzle/tables/PuzzleRewardType.h"
#include "shell/popup/PopupBase.h"

class PanelHintStageReward : public PopupBase {
 public:
  enum class Mode { Bonus = 0, Purchase = 1 };
  enum class GiftBoxType { Normal = 0, Bronze = 1, Silver = 2, Gold = 3, Star = 4 };
  enum class ActStep { Step_0 = 0, Step_1 = 1 };

  /// One icon slot: its two looks and its four tweeners (fly out, fly to the target).
  class Reward {
   public:
    engine::Ref<engine::GameObject> root, hint, coin;                    // weak
    engine::Ref<engine::ui::TweenPosition> tweenStart, tweenEnd;         // weak
    engine::Ref<engine::ui::TweenScale> tweenStartScale, tweenEndScale;  // weak

    /// Finds the looks and tweeners of `slot` and chains them: out from the
    /// centre to the slot, then on to `endTarget`; the end scale's finish runs `onActEnd`.
    Reward(engine::GameObject* slot, engine::Transform* endTarget, std::function<void()> onActEnd);
    /// Shows the look of `type` (hints for Hint, coins otherwise) and replays the four tweeners.
    void Play(Korvi::PuzzleRewardType type);
    void SetActive(bool on);
    /// Seconds from the start of Play until the icon has arrived.
    float GetTweenEndingTime() const;
  };

  float TWEEN_DELAY = 0.1f;
  /// Extra wait after the last arrival before the popup closes itself.
  static constexpr float CLOSE_WAIT_SECONDS = 0.3f;
  /// Seconds before an icon's arrival at which its collect sound starts.
  static constexpr float COLLECT_SOUND_LEAD = 0.4f;

  engine::Ref<NumberPlusActor> hintNumActor;                               // weak
  std::vector<engine::Ref<engine::Animation>> actSteps;                    // weak
  engine::Ref<engine::Transform> rewardEndTarget;                          // weak
  std::vector<engine::Ref<engine::GameObject>> rewardList;                 // weak
  engine::Ref<engine::ui::UILabel> lblRewardCount;                         // weak
  std::vector<engine::Ref<engine::GameObject>> modes;                      // weak
  engine::Ref<engine::GameObject> rewardHint, rewardCoin;                  // weak
  engine::Ref<engine::GameObject> receiveBtnMarkHint, receiveBtnMarkCoin;  // weak
  std::vector<engine::Ref<engine::GameObject>> closedBoxes, openedBoxes;   // weak
  std::vector<Reward> rewards;
  int remainHintNumForAct = 0;
  int hintNumPerReward = 0;
  int rewardNum = 0;
  Korvi::PuzzleRewardType rewardType = Korvi::PuzzleRewardType::Hint;

  void Init(Korvi::PopupType type) override;
  void Open(Action finishOpening, Action close) override;
  void OnFinishOpening() override;
  /// Never by the back key.
  bool CanClose() override { return false; }

  void Set(Korvi::PuzzleRewardType type, int amount, Mode mode) { Set(type, amount, mode, GiftBoxType::Normal); }
  void Set(Korvi::PuzzleRewardType type, int amount, Mode mode, GiftBoxType boxType);
  /// Opens the reward popup and sets it; null while it is open already.
  static PanelHintStageReward* Show(Korvi::PuzzleRewardType type, int amount, Mode mode,
                                    GiftBoxType boxType = GiftBoxType::Normal, Action onClose = nullptr);

  /// The icons that fly for an amount: at most one per slot.
  int IconCount() const;
  /// Seconds from the end of opening until the popup closes itself.
  float CloseDelay() const;

  static PanelHintStageReward* Create(engine::Transform* parent);

 private:
  void ShowActStep(ActStep step);
  void OnRewardActEnd();
  engine::Routine PlayIcons(int count);
  engine::Routine CloseAfter(float seconds);
  engine::Coroutine iconRoutine_;
  engine::Coroutine closeRoutine_;
};
