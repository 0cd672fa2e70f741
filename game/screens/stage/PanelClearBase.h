#pragma once
// The stage-clear popup's base: what does not depend on the layout. The
// result and move labels, the next, skip and inventory buttons, the rewarded
// video, the back key, the end of the opening act and the game events heard
// while open. The clear popup adds its stars, coins, cat and the stage-list and
// replay buttons.
//
// The opening act runs from the set-up until OnOpeningActEnd: the navigation
// buttons are hidden and the skip button (and the back key) cut it short.
// After it the back key works as the next button.

#include <functional>

#include "foundation/data/Value.h"
#include "game/ads/RewardAdButton.h"
#include "game/screens/common/LevelMark.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "puzzle/tables/PuzzleRewardType.h"
#include "shell/core/GameClearResult.h"
#include "shell/core/GameEventType.h"
#include "shell/popup/PopupBase.h"

class PanelClearBase : public PopupBase {
 public:
  using OnClick = std::function<void(Korvi::PopupType, bool watchAds)>;
  /// The stage-clear video products: coins and a hint.
  static constexpr int PID_REWARD_COIN = 30500;
  static constexpr int PID_REWARD_HINT = 30501;

  engine::Ref<engine::ui::UILabel> lblResult;      // weak
  engine::Ref<engine::ui::UILabel> lblMove;        // weak; may be absent
  engine::Ref<engine::ui::UIButton> btnNext;       // weak
  engine::Ref<engine::ui::UIButton> btnActSkip;    // weak
  engine::Ref<engine::ui::UIButton> btnInven;      // weak
  engine::Ref<engine::GameObject> nextButtonDesc;  // weak; optional
  engine::Ref<engine::GameObject> clearDesc;       // weak; optional
  engine::Ref<engine::ui::UIButton> btnBuyPlayer;  // weak
  engine::Ref<LevelMark> levelMark;                // weak; set by the game controller
  engine::Ref<RewardAdButton> btnReward;           // weak
  Korvi::GameClearResult result = Korvi::GameClearResult::good;
  Action onOpeningActEnd = [] {};
  OnClick onClickNext;
  bool lockNextButton = false;
  /// A rewarded video of this popup was watched and its reward granted.
  bool watchAds = false;

  /// The localisation key of a rating's text; empty for a value without one.
  static const char* ResultKey(Korvi::GameClearResult result);
  /// The product a video for `type` claims.
  static int RewardProductId(Korvi::PuzzleRewardType type);

  void Init(Korvi::PopupType type) override;
  /// The base opening, the music paused, the event handlers subscribed.
  void Open(Action finishOpening, Action close) override;
  /// The base closing, then the event handlers unsubscribed.
  void Close(bool tween) override;

  virtual bool IsButtonsDisabled() { return false; }
  virtual bool IsNextLocked() { return false; }
  virtual void SkipAct() {}
  virtual void SetButtonsActive(bool on);
  virtual void StopAllSound() {}
  virtual void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param);
  virtual void OnGameEvent_NoParam(Korvi::GameEventType type);

  /// The back key: skips while the act runs, then works as the next button.
  virtual void ClickByAndroidBackButton();
  /// The reward button: a video, then the product claimed and the reward popup with the amount granted.
  void OnClick_AD(Korvi::PuzzleRewardType rewardType);
  void OnClick_Next();
  void OnClick_ActSkip();
  void OnClick_PlayerSelect();
  void OnOpeningActEnd();

 protected:
  /// The base part of the clear popup's set-up.
  void SetBase(int totalMove, Korvi::GameClearResult clearResult, Action openingActEnd, OnClick next);
  /// Opens the stage-ready popup of the target in Next mode.
  void ProcGameNext(int level, int stage);
  /// The next stage after the current one: (level, stage), or none when the level has no next.
  static bool NextTarget(int& level, int& stage);
  static bool IsLastPuzzleOfPack(int level, int puzzle);
  /// A delayed OnOpeningActEnd a subclass may have pending; the skip cancels it.
  virtual void CancelOpeningActEnd() {}

 private:
  void OnRewardClaimed(Korvi::PuzzleRewardType type, bool granted, int before);
  engine::Subscription gameEvents_, gameEventsWithParam_;  // between Open and Close
};
