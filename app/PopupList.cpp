#include "app/PopupList.h"

#include "game/ads/PanelAdLoading.h"
#include "game/screens/common/PanelConfirmExitGame.h"
#include "game/screens/common/PanelError.h"
#include "game/screens/common/PanelJoinSeason.h"
#include "game/screens/review/PanelReview.h"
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
      {Korvi::PopupType::Review, [](engine::Transform* parent) -> PopupBase* { return PanelReview::Create(parent); }},
  };
  return entries;
}

}  // namespace LobbyPopups
