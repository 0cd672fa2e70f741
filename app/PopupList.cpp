#include "app/PopupList.h"

#include "game/ads/PanelAdLoading.h"
#include "game/screens/common/PanelConfirmExitGame.h"
#include "game/screens/common/PanelError.h"
#include "game/screens/common/PanelJoinSeason.h"
#include "game/screens/lists/PanelLockLevelInfo.h"
#include "game/screens/shop/PanelShopCoin.h"
#include "game/screens/shop/VPanelCompleteBuy.h"
#include "game/screens/stage/PanelHintStageReward.h"
#include "game/screens/stage/PanelMoveReward.h"
#include "game/screens/stage/VPanelStageReady.h"

namespace LobbyPopups {

const std::vector<Entry>& All() {
  // The screens add their popups here.
  static const std::vector<Entry> entries = {
      {Korvi::PopupType::adLoading,
       [](engine::Transform* parent) -> PopupBase* { return PanelAdLoading::Create(parent); }},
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
  };
  return entries;
}

}  // namespace LobbyPopups
