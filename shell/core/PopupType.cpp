#include "shell/core/PopupType.h"

namespace Korvi {

std::string_view ToString(PopupType value) {
  switch (value) {
    case PopupType::none: return "none";
    case PopupType::pause: return "pause";
    case PopupType::hint: return "hint";
    case PopupType::clear: return "clear";
    case PopupType::playerReward: return "playerReward";
    case PopupType::transition: return "transition";
    case PopupType::StageAllClear: return "StageAllClear";
    case PopupType::loading: return "loading";
    case PopupType::stageMoveConfirm: return "stageMoveConfirm";
    case PopupType::language: return "language";
    case PopupType::hintStageReward: return "hintStageReward";
    case PopupType::exitGame: return "exitGame";
    case PopupType::Review: return "Review";
    case PopupType::rewardStageEnter: return "rewardStageEnter";
    case PopupType::levelUp: return "levelUp";
    case PopupType::lockLevelInfo: return "lockLevelInfo";
    case PopupType::notice: return "notice";
    case PopupType::tutorialStageEnter: return "tutorialStageEnter";
    case PopupType::solve: return "solve";
    case PopupType::levelUnlockConfirm: return "levelUnlockConfirm";
    case PopupType::retryConfirm: return "retryConfirm";
    case PopupType::moveReward: return "moveReward";
    case PopupType::inventory: return "inventory";
    case PopupType::profile: return "profile";
    case PopupType::itemReward: return "itemReward";
    case PopupType::itemRewardConfirm: return "itemRewardConfirm";
    case PopupType::itemPurchase: return "itemPurchase";
    case PopupType::itemGainCondition: return "itemGainCondition";
    case PopupType::option: return "option";
    case PopupType::noticeAllLevelClear: return "noticeAllLevelClear";
    case PopupType::adLoading: return "adLoading";
    case PopupType::adLoadingFail: return "adLoadingFail";
    case PopupType::vask_Error: return "vask_Error";
    case PopupType::vask_Login: return "vask_Login";
    case PopupType::vask_LoginFlow: return "vask_LoginFlow";
    case PopupType::vask_WarnGuest: return "vask_WarnGuest";
    case PopupType::vask_WarnAccountExist: return "vask_WarnAccountExist";
    case PopupType::vask_NeedMoney: return "vask_NeedMoney";
    case PopupType::vask_CompleteBuy: return "vask_CompleteBuy";
    case PopupType::vask_CompleteBuyItem: return "vask_CompleteBuyItem";
    case PopupType::vask_ShopLife: return "vask_ShopLife";
    case PopupType::vask_JoinSeason: return "vask_JoinSeason";
    case PopupType::vask_SeasonResult: return "vask_SeasonResult";
    case PopupType::vask_RewardRuby: return "vask_RewardRuby";
    case PopupType::vask_RewardCoin: return "vask_RewardCoin";
    case PopupType::vask_Rank: return "vask_Rank";
    case PopupType::vask_ConfirmExitGame: return "vask_ConfirmExitGame";
    case PopupType::vask_Profile: return "vask_Profile";
    case PopupType::vask_ShopCoin: return "vask_ShopCoin";
    case PopupType::vask_ShopHint: return "vask_ShopHint";
    case PopupType::vask_Attend: return "vask_Attend";
    case PopupType::vask_RewardAttend: return "vask_RewardAttend";
    case PopupType::vask_StageReadyNormal: return "vask_StageReadyNormal";
    case PopupType::vask_StageReadyTravel: return "vask_StageReadyTravel";
    case PopupType::vask_ShopTket: return "vask_ShopTket";
  }
  return "";
}

}  // namespace Korvi
