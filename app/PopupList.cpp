#include "app/PopupList.h"

#include "game/ads/PanelAdLoading.h"
#include "game/screens/common/PanelConfirmExitGame.h"
#include "game/screens/common/PanelError.h"
#include "game/screens/common/PanelJoinSeason.h"
#include "game/screens/pause/PanelPauseBase.h"
#include "game/screens/pause/PanelRetryConfirm.h"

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
      {Korvi::PopupType::pause, [](engine::Transform* parent) -> PopupBase* { return PanelPause::Create(parent); }},
      {Korvi::PopupType::retryConfirm,
       [](engine::Transform* parent) -> PopupBase* { return PanelRetryConfirm::Create(parent); }},
  };
  return entries;
}

}  // namespace LobbyPopups
