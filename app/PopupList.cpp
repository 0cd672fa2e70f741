/*
 * Pairs popup types with functions that build their panels, as one fixed table. BuildPopups in the
 * lobby scene walks it in order, calls each function with the transform of its "Popups" object and
 * registers the returned PopupBase with the popup control under the entry's type. Nothing is
 * created by the table itself; the panels come into being during that walk. The transition and
 * loading popups are not in the table, because BuildPopups registers those two itself beforehand.
 * A new popup needs its header among the includes and an entry in the table.
 */
#include "app/PopupList.h"

#include "game/ads/PanelAdLoading.h"
#include "game/play/PanelHint.h"
#include "game/screens/cats/PanelProfile.h"
#include "game/screens/common/PanelConfirmExitGame.h"
#include "game/screens/common/PanelError.h"
#include "game/screens/common/PanelJoinSeason.h"
#include "game/screens/common/PanelNotice.h"
#include "game/screens/common/PanelRewardStageEnter.h"
#include "game/screens/common/PanelSolve.h"
#include "game/screens/common/PanelTutorialStageEnter.h"
#include "game/screens/items/PanelInventory.h"
#include "game/screens/items/PanelItemGainCondition.h"
#include "game/screens/items/PanelItemPurchase.h"
#include "game/screens/items/PanelItemReward.h"
#include "game/screens/items/PanelItemRewardConfirm.h"
#include "game/screens/lists/PanelLockLevelInfo.h"
#include "game/screens/pause/PanelPause.h"
#include "game/screens/pause/PanelRetryConfirm.h"
#include "game/screens/progress/PanelExitGame.h"
#include "game/screens/progress/PanelLevelUnlockConfirm.h"
#include "game/screens/progress/PanelLevelup.h"
#include "game/screens/progress/PanelNoticeAllLevelClear.h"
#include "game/screens/progress/PanelPlayerReward.h"
#include "game/screens/progress/PanelStageAllClear.h"
#include "game/screens/progress/PanelStageMoveConfirm.h"
#include "game/screens/review/PanelReview.h"
#include "game/screens/shop/PanelCompleteBuy.h"
#include "game/screens/shop/PanelCompleteBuyItem.h"
#include "game/screens/shop/PanelNeedMoney.h"
#include "game/screens/shop/PanelRewardAttend.h"
#include "game/screens/shop/PanelRewardCoin.h"
#include "game/screens/shop/PanelRewardRuby.h"
#include "game/screens/shop/PanelShopCoin.h"
#include "game/screens/shop/PanelShopHint.h"
#include "game/screens/shop/PanelShopLife.h"
#include "game/screens/shop/PanelShopTket.h"
#include "game/screens/stage/PanelClear.h"
#include "game/screens/stage/PanelHintStageReward.h"
#include "game/screens/stage/PanelMoveReward.h"
#include "game/screens/stage/PanelStageReadyNormal.h"
#include "game/screens/stage/PanelStageReadyTravel.h"
#include "game/screens/title/PanelAdLoadingFail.h"
#include "game/screens/title/PanelAttend.h"
#include "game/screens/title/PanelLanguage.h"
#include "game/screens/title/PanelLogin.h"
#include "game/screens/title/PanelLoginFlow.h"
#include "game/screens/title/PanelOption.h"
#include "game/screens/title/PanelRank.h"
#include "game/screens/title/PanelSeasonResult.h"
#include "game/screens/title/PanelVaskProfile.h"
#include "game/screens/title/PanelWarnAccountExist.h"
#include "game/screens/title/PanelWarnGuest.h"

namespace LobbyPopups {

// The table is a function-local static, built on the first call and shared by later ones. The
// lambdas capture nothing and state PopupBase* as their return type, so panels of different
// classes fit one Entry type. For the hint entry, BuildPopups calls build with the parent
// transform, which runs PanelHint::Create, and registers the result under PopupType::hint. Each
// type appears once, and near names are separate popups: profile builds PanelProfile while
// vask_Profile builds PanelVaskProfile, and exitGame builds PanelExitGame while
// vask_ConfirmExitGame builds PanelConfirmExitGame.
const std::vector<Entry>& All() {
  // The screens add their popups here.
  static const std::vector<Entry> entries = {
      {Korvi::PopupType::adLoading,
       [](engine::Transform* parent) -> PopupBase* { return PanelAdLoading::Create(parent); }},
      {Korvi::PopupType::hint, [](engine::Transform* parent) -> PopupBase* { return PanelHint::Create(parent); }},
      {Korvi::PopupType::clear, [](engine::Transform* parent) -> PopupBase* { return PanelClear::Create(parent); }},
      {Korvi::PopupType::vask_Error,
       [](engine::Transform* parent) -> PopupBase* { return PanelError::Create(parent); }},
      {Korvi::PopupType::vask_ConfirmExitGame,
       [](engine::Transform* parent) -> PopupBase* { return PanelConfirmExitGame::Create(parent); }},
      {Korvi::PopupType::vask_JoinSeason,
       [](engine::Transform* parent) -> PopupBase* { return PanelJoinSeason::Create(parent); }},
      {Korvi::PopupType::hintStageReward,
       [](engine::Transform* parent) -> PopupBase* { return PanelHintStageReward::Create(parent); }},
      {Korvi::PopupType::moveReward,
       [](engine::Transform* parent) -> PopupBase* { return PanelMoveReward::Create(parent); }},
      {Korvi::PopupType::vask_StageReadyNormal,
       [](engine::Transform* parent) -> PopupBase* { return PanelStageReadyNormal::Create(parent); }},
      {Korvi::PopupType::vask_StageReadyTravel,
       [](engine::Transform* parent) -> PopupBase* { return PanelStageReadyTravel::Create(parent); }},
      {Korvi::PopupType::pause, [](engine::Transform* parent) -> PopupBase* { return PanelPause::Create(parent); }},
      {Korvi::PopupType::retryConfirm,
       [](engine::Transform* parent) -> PopupBase* { return PanelRetryConfirm::Create(parent); }},
      {Korvi::PopupType::StageAllClear,
       [](engine::Transform* parent) -> PopupBase* { return PanelStageAllClear::Create(parent); }},
      {Korvi::PopupType::levelUp, [](engine::Transform* parent) -> PopupBase* { return PanelLevelup::Create(parent); }},
      {Korvi::PopupType::playerReward,
       [](engine::Transform* parent) -> PopupBase* { return PanelPlayerReward::Create(parent); }},
      {Korvi::PopupType::levelUnlockConfirm,
       [](engine::Transform* parent) -> PopupBase* { return PanelLevelUnlockConfirm::Create(parent); }},
      {Korvi::PopupType::noticeAllLevelClear,
       [](engine::Transform* parent) -> PopupBase* { return PanelNoticeAllLevelClear::Create(parent); }},
      {Korvi::PopupType::notice, [](engine::Transform* parent) -> PopupBase* { return PanelNotice::Create(parent); }},
      {Korvi::PopupType::exitGame,
       [](engine::Transform* parent) -> PopupBase* { return PanelExitGame::Create(parent); }},
      {Korvi::PopupType::stageMoveConfirm,
       [](engine::Transform* parent) -> PopupBase* { return PanelStageMoveConfirm::Create(parent); }},
      {Korvi::PopupType::tutorialStageEnter,
       [](engine::Transform* parent) -> PopupBase* { return PanelTutorialStageEnter::Create(parent); }},
      {Korvi::PopupType::rewardStageEnter,
       [](engine::Transform* parent) -> PopupBase* { return PanelRewardStageEnter::Create(parent); }},
      {Korvi::PopupType::solve, [](engine::Transform* parent) -> PopupBase* { return PanelSolve::Create(parent); }},
      {Korvi::PopupType::inventory, [](engine::Transform* p) -> PopupBase* { return PanelInventory::Create(p); }},
      {Korvi::PopupType::itemReward, [](engine::Transform* p) -> PopupBase* { return PanelItemReward::Create(p); }},
      {Korvi::PopupType::itemRewardConfirm,
       [](engine::Transform* p) -> PopupBase* { return PanelItemRewardConfirm::Create(p); }},
      {Korvi::PopupType::itemPurchase, [](engine::Transform* p) -> PopupBase* { return PanelItemPurchase::Create(p); }},
      {Korvi::PopupType::itemGainCondition,
       [](engine::Transform* p) -> PopupBase* { return PanelItemGainCondition::Create(p); }},
      {Korvi::PopupType::lockLevelInfo,
       [](engine::Transform* p) -> PopupBase* { return PanelLockLevelInfo::Create(p); }},
      {Korvi::PopupType::vask_ShopCoin, [](engine::Transform* p) -> PopupBase* { return PanelShopCoin::Create(p); }},
      {Korvi::PopupType::vask_ShopHint, [](engine::Transform* p) -> PopupBase* { return PanelShopHint::Create(p); }},
      {Korvi::PopupType::vask_ShopLife, [](engine::Transform* p) -> PopupBase* { return PanelShopLife::Create(p); }},
      {Korvi::PopupType::vask_ShopTket, [](engine::Transform* p) -> PopupBase* { return PanelShopTket::Create(p); }},
      {Korvi::PopupType::vask_NeedMoney, [](engine::Transform* p) -> PopupBase* { return PanelNeedMoney::Create(p); }},
      {Korvi::PopupType::vask_CompleteBuy,
       [](engine::Transform* p) -> PopupBase* { return PanelCompleteBuy::Create(p); }},
      {Korvi::PopupType::vask_CompleteBuyItem,
       [](engine::Transform* p) -> PopupBase* { return PanelCompleteBuyItem::Create(p); }},
      {Korvi::PopupType::vask_RewardRuby,
       [](engine::Transform* p) -> PopupBase* { return PanelRewardRuby::Create(p); }},
      {Korvi::PopupType::vask_RewardCoin,
       [](engine::Transform* p) -> PopupBase* { return PanelRewardCoin::Create(p); }},
      {Korvi::PopupType::vask_RewardAttend,
       [](engine::Transform* p) -> PopupBase* { return PanelRewardAttend::Create(p); }},
      {Korvi::PopupType::vask_Login, [](engine::Transform* p) -> PopupBase* { return PanelLogin::Create(p); }},
      {Korvi::PopupType::vask_LoginFlow, [](engine::Transform* p) -> PopupBase* { return PanelLoginFlow::Create(p); }},
      {Korvi::PopupType::vask_WarnGuest, [](engine::Transform* p) -> PopupBase* { return PanelWarnGuest::Create(p); }},
      {Korvi::PopupType::vask_WarnAccountExist,
       [](engine::Transform* p) -> PopupBase* { return PanelWarnAccountExist::Create(p); }},
      {Korvi::PopupType::option, [](engine::Transform* p) -> PopupBase* { return PanelOption::Create(p); }},
      {Korvi::PopupType::language, [](engine::Transform* p) -> PopupBase* { return PanelLanguage::Create(p); }},
      {Korvi::PopupType::vask_Attend, [](engine::Transform* p) -> PopupBase* { return PanelAttend::Create(p); }},
      {Korvi::PopupType::vask_Profile, [](engine::Transform* p) -> PopupBase* { return PanelVaskProfile::Create(p); }},
      {Korvi::PopupType::vask_SeasonResult,
       [](engine::Transform* p) -> PopupBase* { return PanelSeasonResult::Create(p); }},
      {Korvi::PopupType::vask_Rank, [](engine::Transform* p) -> PopupBase* { return PanelRank::Create(p); }},
      {Korvi::PopupType::adLoadingFail,
       [](engine::Transform* p) -> PopupBase* { return PanelAdLoadingFail::Create(p); }},
      {Korvi::PopupType::Review, [](engine::Transform* parent) -> PopupBase* { return PanelReview::Create(parent); }},
      {Korvi::PopupType::profile, [](engine::Transform* parent) -> PopupBase* { return PanelProfile::Create(parent); }},
  };
  // Returned by reference without a copy; the vector is const and lives until the program's
  // statics are destroyed, so a caller may hold on to the reference or to an entry in it. Calling
  // build again would run the panel's Create again, since the table does not remember what it has
  // built.
  return entries;
}

}  // namespace LobbyPopups
