#pragma once
// Every popup the popup manager can open; none (-1) is never registered. The stage-ready popups are chosen arithmetically: vask_StageReadyNormal + 1 for levels of 100 and more.

#include <string_view>

namespace Korvi {

enum class PopupType : int {
  none = -1,
  pause = 1,
  hint = 2,
  clear = 3,
  playerReward = 4,
  transition = 5,
  StageAllClear = 6,
  loading = 7,
  stageMoveConfirm = 8,
  language = 9,
  hintStageReward = 10,
  exitGame = 11,
  Review = 12,
  rewardStageEnter = 15,
  levelUp = 16,
  lockLevelInfo = 17,
  notice = 18,
  tutorialStageEnter = 19,
  solve = 20,
  levelUnlockConfirm = 21,
  retryConfirm = 22,
  moveReward = 23,
  inventory = 24,
  profile = 25,
  itemReward = 26,
  itemRewardConfirm = 27,
  itemPurchase = 28,
  itemGainCondition = 29,
  option = 30,
  noticeAllLevelClear = 31,
  adLoading = 32,
  adLoadingFail = 33,
  vask_Error = 34,
  vask_Login = 35,
  vask_LoginFlow = 36,
  vask_WarnGuest = 37,
  vask_WarnAccountExist = 38,
  vask_NeedMoney = 39,
  vask_CompleteBuy = 40,
  vask_CompleteBuyItem = 41,
  vask_ShopLife = 42,
  vask_JoinSeason = 43,
  vask_SeasonResult = 44,
  vask_RewardRuby = 45,
  vask_RewardCoin = 46,
  vask_Rank = 47,
  vask_ConfirmExitGame = 48,
  vask_Profile = 49,
  vask_ShopCoin = 50,
  vask_ShopHint = 51,
  vask_Attend = 52,
  vask_RewardAttend = 53,
  vask_StageReadyNormal = 54,
  vask_StageReadyTravel = 55,
  vask_ShopTket = 56,
};

/// The enumerator's own name (for logs); "" for a value that has none.
std::string_view ToString(PopupType value);

}  // namespace Korvi
