#include "app/PopupList.h"

#include "game/ads/PanelAdLoading.h"
#include "game/screens/common/PanelConfirmExitGame.h"
#include "game/screens/common/PanelError.h"
#include "game/screens/common/PanelJoinSeason.h"
#include "game/screens/stage/PanelHintStageReward.h"
#include "game/screens/stage/PanelMoveReward.h"
#include "game/screens/stage/VPanelStageReady.h"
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
  };
  return entries;
}

}  // namespace LobbyPopups
