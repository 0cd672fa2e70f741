/*
 * Numbers the popups and pairs each number with a printable name. The name table is a compile-time
 * constant, and the assertion after it guards the ascending order that the binary search behind
 * ToString relies on. Enumerator, row and order therefore change together: a new popup needs its
 * number, then a row at the matching place.
 */
#pragma once
// Every popup the popup manager can open; none (-1) is never registered. The stage-ready popups are chosen
// arithmetically: vask_StageReadyNormal + 1 for levels of 100 and more.

#include <algorithm>
#include <array>
#include <string_view>

namespace Korvi {

// The fixed int type lets a PopupType hold any int, so a cast or a sum can give a value without an
// enumerator, such as 13. ToString answers "" for those.
enum class PopupType : int {
  none = -1,
  // Numbering starts at 1, so a zero-initialized PopupType is neither none nor a popup.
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
  // 13 and 14 are unused. Gaps do no harm, because lookups compare values and never use them as
  // row positions.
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
  // Must stay directly before vask_StageReadyTravel: the sum 54 + 1 has to give 55, and an
  // enumerator put between them would open another popup.
  vask_StageReadyNormal = 54,
  vask_StageReadyTravel = 55,
  // The highest value. A popup numbered after it gets its row at the end of the table.
  vask_ShopTket = 56,
};

/// One row per enumerator, in ascending value: the names logs show and the
/// range the popup registry is prepared for. A new enumerator gets its row
/// here; the popup type test checks the rows against the enumeration.
struct PopupTypeName {
  PopupType value;
  // Views a string literal, which lives as long as the program, so a view handed out by ToString
  // stays valid.
  std::string_view name;
};
// The row count is deduced from the list, so adding a row needs no size change. Being inline, the
// table is one object shared by every source file that includes this header.
inline constexpr auto kPopupTypes = std::to_array<PopupTypeName>({
    {PopupType::none, "none"},
    {PopupType::pause, "pause"},
    {PopupType::hint, "hint"},
    {PopupType::clear, "clear"},
    {PopupType::playerReward, "playerReward"},
    {PopupType::transition, "transition"},
    {PopupType::StageAllClear, "StageAllClear"},
    {PopupType::loading, "loading"},
    {PopupType::stageMoveConfirm, "stageMoveConfirm"},
    {PopupType::language, "language"},
    {PopupType::hintStageReward, "hintStageReward"},
    {PopupType::exitGame, "exitGame"},
    {PopupType::Review, "Review"},
    {PopupType::rewardStageEnter, "rewardStageEnter"},
    {PopupType::levelUp, "levelUp"},
    {PopupType::lockLevelInfo, "lockLevelInfo"},
    {PopupType::notice, "notice"},
    {PopupType::tutorialStageEnter, "tutorialStageEnter"},
    {PopupType::solve, "solve"},
    {PopupType::levelUnlockConfirm, "levelUnlockConfirm"},
    {PopupType::retryConfirm, "retryConfirm"},
    {PopupType::moveReward, "moveReward"},
    {PopupType::inventory, "inventory"},
    {PopupType::profile, "profile"},
    {PopupType::itemReward, "itemReward"},
    {PopupType::itemRewardConfirm, "itemRewardConfirm"},
    {PopupType::itemPurchase, "itemPurchase"},
    {PopupType::itemGainCondition, "itemGainCondition"},
    {PopupType::option, "option"},
    {PopupType::noticeAllLevelClear, "noticeAllLevelClear"},
    {PopupType::adLoading, "adLoading"},
    {PopupType::adLoadingFail, "adLoadingFail"},
    {PopupType::vask_Error, "vask_Error"},
    {PopupType::vask_Login, "vask_Login"},
    {PopupType::vask_LoginFlow, "vask_LoginFlow"},
    {PopupType::vask_WarnGuest, "vask_WarnGuest"},
    {PopupType::vask_WarnAccountExist, "vask_WarnAccountExist"},
    {PopupType::vask_NeedMoney, "vask_NeedMoney"},
    {PopupType::vask_CompleteBuy, "vask_CompleteBuy"},
    {PopupType::vask_CompleteBuyItem, "vask_CompleteBuyItem"},
    {PopupType::vask_ShopLife, "vask_ShopLife"},
    {PopupType::vask_JoinSeason, "vask_JoinSeason"},
    {PopupType::vask_SeasonResult, "vask_SeasonResult"},
    {PopupType::vask_RewardRuby, "vask_RewardRuby"},
    {PopupType::vask_RewardCoin, "vask_RewardCoin"},
    {PopupType::vask_Rank, "vask_Rank"},
    {PopupType::vask_ConfirmExitGame, "vask_ConfirmExitGame"},
    {PopupType::vask_Profile, "vask_Profile"},
    {PopupType::vask_ShopCoin, "vask_ShopCoin"},
    {PopupType::vask_ShopHint, "vask_ShopHint"},
    {PopupType::vask_Attend, "vask_Attend"},
    {PopupType::vask_RewardAttend, "vask_RewardAttend"},
    {PopupType::vask_StageReadyNormal, "vask_StageReadyNormal"},
    {PopupType::vask_StageReadyTravel, "vask_StageReadyTravel"},
    {PopupType::vask_ShopTket, "vask_ShopTket"},
});
// Looks for a neighbouring pair that does not rise. Rows 12, 15 pass despite the gap, while 12, 12
// or 16, 15 stop the build. A missing row is not noticed here, since the remaining rows still
// ascend.
static_assert(std::adjacent_find(kPopupTypes.begin(), kPopupTypes.end(),
                                 [](PopupTypeName a, PopupTypeName b) { return a.value >= b.value; }) ==
                  kPopupTypes.end(),
              "rows ascend by value, each value once");

/// The enumerator's own name (for logs); "" for a value that has none.
std::string_view ToString(PopupType value);

}  // namespace Korvi
