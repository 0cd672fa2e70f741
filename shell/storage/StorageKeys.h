#pragma once
// The preference keys under which the game keeps the player's state on the
// device, each text written here once. User storage's properties bear the
// same names as their keys; the prefixed ones take the rest of the key after
// the prefix ("_LS.HasNewLevelPack." + the level id).

namespace StorageKeys {

// ---- settings and progress counters, device only
inline constexpr const char* Taptic = "_LS.Taptic";
inline constexpr const char* Bgm = "_LS.Bgm";
inline constexpr const char* SFX = "_LS.SFX";
inline constexpr const char* Language = "_LS.Language";
inline constexpr const char* CurPlayer = "_LS.CurPlayer";
inline constexpr const char* CurCushion = "_LS.CurCushion";
inline constexpr const char* TotalStar = "_LS.TotalStar";
inline constexpr const char* TotalPerfect = "_LS.TotalPerfect";
inline constexpr const char* IsFirstStageCleared = "_LS.IsFirstStageCleared";
inline constexpr const char* HintTutorial = "_LS.HintTutorial";
inline constexpr const char* CoinTutorial = "_LS.CoinTutorial";
inline constexpr const char* DecoGuideVisible = "_LS.DecoGuideVisible";
inline constexpr const char* InvenGuideLevelCur = "_LS.InvenGuideLevelCur";
inline constexpr const char* HasNewCat = "_LS.HasNewCat";
inline constexpr const char* PlayDays = "_LS.PlayDays";
inline constexpr const char* RunTimeYear = "_LS.RunTimeYear";
inline constexpr const char* RunTimeDay = "_LS.RunTimeDay";
inline constexpr const char* FirstAttendance = "_LS.FirstAttendance";
inline constexpr const char* Attendance = "_LS.Attendance";
inline constexpr const char* AttendanceReward = "_LS.AttendanceReward";
inline constexpr const char* AttendanceAdReward = "_LS.AttendanceAdReward";
inline constexpr const char* AdWatchTime = "_LS.AdWatchTime";
inline constexpr const char* ClearRewardPassed = "_LS.ClearRewardPassed";
inline constexpr const char* Review = "_LS.Review";
inline constexpr const char* ReviewIndex = "_LS.ReviewIndex";
inline constexpr const char* PlayerRewardTotalCount = "_LS.PlayerRewardTotalCount";
inline constexpr const char* CurLevelID = "_US.CurLevelID";
inline constexpr const char* HasNewLevelPackPrefix = "_LS.HasNewLevelPack.";

// ---- the user data and saved stages, and their synchronisation
inline constexpr const char* UserData = "_US.UserData";
inline constexpr const char* UnreadableUserData = "_US.UserData.Unreadable";
inline constexpr const char* RawStageDataIds = "_US.RawSD.IDS";
inline constexpr const char* RawStageDataPrefix = "_US.RawSD.";
inline constexpr const char* PDV = "_US.PDV";
inline constexpr const char* PDH = "_US.PDH";

// ---- game data
inline constexpr const char* Eppm = "_EPPM";
inline constexpr const char* TutorialPrefix = "_TUTORIAL__";

// ---- backend calls sent and not yet answered, for the account that sent them
inline constexpr const char* PendingFinish = "__PENDING_FINISH";
inline constexpr const char* PendingPurchases = "__PENDING_PURCHASES";

// ---- start-up and session, kept over the wipe of a change of account
inline constexpr const char* IsAgreementShow = "_IsAgreementShow_";
inline constexpr const char* FirstActivate = "__FIRST_ACTIVATE";
inline constexpr const char* FirstLaunch = "__FIRST_LAUNCH";
inline constexpr const char* PassGuestCheck = "__PASS_GEUST_CHECK";
inline constexpr const char* PassLogin = "__PASS_LOGIN";
inline constexpr const char* LastUserId = "__LAST_USER_ID";
inline constexpr const char* BackendToken = "__EHCA_BCQY_QE";
inline constexpr const char* UserId = "__USER_ID";
inline constexpr const char* UserToken = "__USER_TOKEN";

}  // namespace StorageKeys
