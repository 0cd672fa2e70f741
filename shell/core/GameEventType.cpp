#include "shell/core/GameEventType.h"

namespace Korvi {

std::string_view ToString(GameEventType value) {
  switch (value) {
    case GameEventType::ChangeNoAds: return "ChangeNoAds";
    case GameEventType::ChangeHintCount: return "ChangeHintCount";
    case GameEventType::ChangeCoinCount: return "ChangeCoinCount";
    case GameEventType::ChangeBlockTheme: return "ChangeBlockTheme";
    case GameEventType::ChangeFixedBlockTheme: return "ChangeFixedBlockTheme";
    case GameEventType::ChangeCurLevelID: return "ChangeCurLevelID";
    case GameEventType::ChangePlayer: return "ChangePlayer";
    case GameEventType::ChangeOldModes: return "ChangeOldModes";
    case GameEventType::ClearLevel: return "ClearLevel";
    case GameEventType::ClearLevelPreNotice: return "ClearLevelPreNotice";
    case GameEventType::ContinueClearLevelStep: return "ContinueClearLevelStep";
    case GameEventType::ChangeScene: return "ChangeScene";
    case GameEventType::CreatePuzzle: return "CreatePuzzle";
    case GameEventType::FinishPuttingCoinStep: return "FinishPuttingCoinStep";
    case GameEventType::ChangeRewardedTimeFromTitle: return "ChangeRewardedTimeFromTitle";
    case GameEventType::BlockMoveStart: return "BlockMoveStart";
    case GameEventType::BlockMoveEnd: return "BlockMoveEnd";
    case GameEventType::BannerLoaded: return "BannerLoaded";
    case GameEventType::ChangeDailyPuzzleOpenFlag: return "ChangeDailyPuzzleOpenFlag";
    case GameEventType::RemainTimeToNextDailyPuzzleOpen: return "RemainTimeToNextDailyPuzzleOpen";
    case GameEventType::GetPlayerByCoin: return "GetPlayerByCoin";
    case GameEventType::PurchaseTheme: return "PurchaseTheme";
    case GameEventType::NextDay: return "NextDay";
    case GameEventType::TryRetry: return "TryRetry";
    case GameEventType::TryMoveReward: return "TryMoveReward";
    case GameEventType::MoveReward: return "MoveReward";
    case GameEventType::ShowHint: return "ShowHint";
    case GameEventType::HideHint: return "HideHint";
    case GameEventType::ShowHintButtonGuide: return "ShowHintButtonGuide";
    case GameEventType::HideHintButtonGuide: return "HideHintButtonGuide";
    case GameEventType::StartHintMode: return "StartHintMode";
    case GameEventType::ChangePerfectNumInTime: return "ChangePerfectNumInTime";
    case GameEventType::ChangeBankCloseDate: return "ChangeBankCloseDate";
    case GameEventType::RequestPutCoin: return "RequestPutCoin";
    case GameEventType::PlayGames: return "PlayGames";
    case GameEventType::GetStars: return "GetStars";
    case GameEventType::OnUnlockLevel: return "OnUnlockLevel";
    case GameEventType::PushBlock: return "PushBlock";
    case GameEventType::ChangePlayDays: return "ChangePlayDays";
    case GameEventType::UseHint: return "UseHint";
    case GameEventType::GetMyPlayer: return "GetMyPlayer";
    case GameEventType::OverBestMoves: return "OverBestMoves";
    case GameEventType::GetPerfect: return "GetPerfect";
    case GameEventType::OpenPanel: return "OpenPanel";
    case GameEventType::ClosePanel: return "ClosePanel";
    case GameEventType::CloseEndPanel: return "CloseEndPanel";
    case GameEventType::OpenShop: return "OpenShop";
    case GameEventType::OpenPause: return "OpenPause";
    case GameEventType::ClickProduct: return "ClickProduct";
    case GameEventType::ClickIngameButton: return "ClickIngameButton";
    case GameEventType::CLICK_AD: return "CLICK_AD";
    case GameEventType::AD_END: return "AD_END";
    case GameEventType::ApplicationResume: return "ApplicationResume";
    case GameEventType::Tutorial_Start: return "Tutorial_Start";
    case GameEventType::Tutorial_End: return "Tutorial_End";
    case GameEventType::OnShowAD: return "OnShowAD";
    case GameEventType::OnClick_Cushion: return "OnClick_Cushion";
    case GameEventType::OnClick_Item: return "OnClick_Item";
    case GameEventType::OnClick_Sticker: return "OnClick_Sticker";
    case GameEventType::OnTouch_DeleteSticker: return "OnTouch_DeleteSticker";
    case GameEventType::OnTouch_DeleteItem: return "OnTouch_DeleteItem";
    case GameEventType::OnTouchStart_Sticker: return "OnTouchStart_Sticker";
    case GameEventType::OnTouchStart_Item: return "OnTouchStart_Item";
    case GameEventType::OnChangeProfile: return "OnChangeProfile";
    case GameEventType::OnSaveProfileShot: return "OnSaveProfileShot";
    case GameEventType::OnAddItem: return "OnAddItem";
    case GameEventType::OnAttachItemOnProfile: return "OnAttachItemOnProfile";
    case GameEventType::OnDetachItemOnProfile: return "OnDetachItemOnProfile";
    case GameEventType::OnAttachStickerOnProfile: return "OnAttachStickerOnProfile";
    case GameEventType::OnDetachStickerOnProfile: return "OnDetachStickerOnProfile";
    case GameEventType::OnChangeFriendShip: return "OnChangeFriendShip";
    case GameEventType::OnChangeClearCount: return "OnChangeClearCount";
    case GameEventType::ReqCheatClear: return "ReqCheatClear";
    case GameEventType::OnSetCushion: return "OnSetCushion";
  }
  return "";
}

}  // namespace Korvi
