#pragma once
// Everything the game remembers about the player on the device.
//
// Settings and progress counters are typed values under fixed keys of the
// tamper-tagged preference store, read and written straight through (no copy
// in memory): a missing key is written with its default, a tampered one reads
// as its default. They stay on the device.
//
// The user data (owned items, the cats met with their friendship, level,
// cushion, deco items and stickers) and the saved stage records are held in
// memory once `Init` has run at the title. Every change is saved on the device
// at once ("_US.UserData", "_US.RawSD.*") and then goes to the server through
// the versioned synchronisation, which the online layer installs as a hook
// (SetSaveHook) because it sits above this layer.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

class UserStorage {
 public:
  using Json = nlohmann::ordered_json;

  struct CatStickerData {
    int id = 0;
    engine::Vector3 localPos;

    /// {"id", "localPos"} with the position as its compact text code ("" when zero).
    Json ToServerForm() const;
    /// Throws std::invalid_argument for an id or position that cannot be read, and for a
    /// position the compact code could not write again.
    static CatStickerData Create(const Json& form);
  };

  struct CatData {
    int id = 0;
    int friendShip = 0;
    int level = 1;
    int cushionID = -1;
    int feel = 0;
    bool has = false;
    std::vector<int> items;
    std::vector<CatStickerData> stickers;

    Json ToServerForm() const;
    /// Missing integer keys read as 0 (not the record defaults); "has" is true only for 1.
    /// Throws std::invalid_argument when "items" or "stickers" is missing, a sticker is not an
    /// object, or any value cannot be read (an integer that is not one or does not fit 32 bits).
    static CatData Create(const Json& form);
  };

  struct UserData {
    std::vector<int> itemIds;
    std::vector<CatData> catDatas;
    int catIdShowedProfile = -1;

    Json ToServerForm() const;
    /// An absent (null) or empty object gives the defaults. Throws std::invalid_argument when
    /// "itemIds" or "catDatas" is missing or a cat is not an object, so that a broken server
    /// copy is refused whole rather than half read; likewise for any value of a cat.
    static UserData Create(const Json& form);

    /// The device's own copy under "_US.UserData" (read back only by this class).
    std::string ToLocalText() const;
    /// Read through the same checks as the server form (a key it lacks takes the record
    /// default); throws std::invalid_argument for anything else than an object of that form.
    static UserData FromLocalForm(const Json& form);
  };

  // ---- settings and counters ----
  static bool Taptic();
  static void SetTaptic(bool on);
  /// Sets the sound kit's "BGM" volume to 1 or 0 first, then stores.
  static bool Bgm();
  static void SetBgm(bool on);
  /// Sets the sound kit's "SFX" volume to 1 or 0 first, then stores.
  static bool SFX();
  static void SetSFX(bool on);
  /// The stored code, or the device's language code while nothing is stored (not stored by reading).
  static std::string Language();
  /// A code the widget toolkit does not know becomes "en"; the toolkit switches to it, then it is stored.
  static void SetLanguage(const std::string& code);
  static bool IsChinaLanguage();

  static int CurPlayer();
  static void SetCurPlayer(int catId);
  static int CurCushion();
  static void SetCurCushion(int cushionId);
  static int TotalStar();
  static void SetTotalStar(int stars);
  static int TotalPerfect();
  static void SetTotalPerfect(int count);
  static bool IsFirstStageCleared();
  static void SetIsFirstStageCleared(bool cleared);
  static bool HintTutorial();
  static void SetHintTutorial(bool shown);
  static bool CoinTutorial();
  static void SetCoinTutorial(bool shown);
  static bool DecoGuideVisible();
  static void SetDecoGuideVisible(bool visible);
  static int InvenGuideLevelCur();
  static void SetInvenGuideLevelCur(int tier);
  static bool HasNewCat();
  static void SetHasNewCat(bool value);
  static int PlayDays();
  static void SetPlayDays(int days);
  /// Defaults are the current UTC year and day of the year.
  static int RunTimeYear();
  static void SetRunTimeYear(int year);
  static int RunTimeDay();
  static void SetRunTimeDay(int dayOfYear);
  static bool FirstAttendance();
  static void SetFirstAttendance(bool value);
  /// Setting true also clears AttendanceReward and AttendanceAdReward; false leaves them.
  static bool Attendance();
  static void SetAttendance(bool due);
  static bool AttendanceReward();
  static void SetAttendanceReward(bool claimed);
  static bool AttendanceAdReward();
  static void SetAttendanceAdReward(bool claimed);
  /// The Unix second at which an ad last opened, 0 before any. A second that
  /// fits 32 bits is kept as the store's int entry, as it always was; a later
  /// one (from 2038) as its decimal text under the same key.
  static std::int64_t AdWatchTime();
  static void SetAdWatchTime(std::int64_t unixSeconds);
  static int ClearRewardPassed();
  static void SetClearRewardPassed(int count);
  static int IncrClearRewardPassed();
  static bool Review();
  static void SetReview(bool went);
  static int ReviewIndex();
  static void SetReviewIndex(int index);
  static int PlayerRewardTotalCount();
  static void SetPlayerRewardTotalCount(int count);
  static int CurLevelID();
  /// Stores, reads back and dispatches ChangeCurLevelID with that value, changed or not.
  static void SetCurLevelID(int levelId);

  static bool HasNewLevelPack(int levelId);
  static void SetNewLevelPack(int levelId, bool state);

  /// -1 before the first advertisement, else seconds since it was shown.
  static std::int64_t PassedSecAfterWatchAD();

  /// TotalStar := the cleared stages' stars over every level but the daily one.
  static void UpdateTotalMyStarNum();
  static void UpdateTotalMyPerfectCount();

  // ---- cats, items and user data (valid once Init has run) ----
  static int GetTotalMyCatCount();
  static std::vector<int> GetMyCatIds();
  static bool HasCat(int catId);
  static void AddMyCat(int catId);
  static int GetCatIdShowedProfile();
  static void SetCatIdShowedProfile(int catId);
  static bool IsCatLevelMax(int catId);
  static int GetCatLevel(int catId);
  static void LevelUpCat(int catId);
  static bool DidCatAppearance(int catId);
  static void SetCatAppearance(int catId);
  static int GetFriendShip(int catId);
  static void AddCatFriendShip(int catId, int amount);
  /// Does not stop at zero: callers subtract only what the cat has.
  static void MinusCatFriendShip(int catId, int amount);
  /// The chosen cushion, or the basic cushion (26) while none above 0 is chosen.
  static int GetCatCushion(int catId);
  static std::vector<int> GetCatItems(int catId);
  static std::vector<CatStickerData> GetCatStickerDatas(int catId);
  /// A sticker position that the compact code cannot write is stored as the nearest one it can.
  static void SetCatData(int catId, int cushionId, const std::vector<int>& catItems,
                         const std::vector<CatStickerData>& stickers);
  static bool HasItem(int itemId);
  /// Appends unless owned, saves, and dispatches OnAddItem with the id in both cases.
  static void AddItem(int itemId);

  static bool HasRawStageData(int levelId, int puzzleId);
  static std::string GetRawStageData(int levelId, int puzzleId);
  static void SetRawStageData(int levelId, int puzzleId, const std::string& data);
  static int GetClearedStageTotal();

  /// Writes the local copy and, when it changed, raises the data version and schedules the server save.
  static void SaveUserData();

  // ---- the data set and read by the versioned synchronisation ----
  static UserData userData;
  static std::vector<std::string> stageDataIds;

  /// {"ud", "si", "rd"}: the user data's server form, the saved-stage ids and their texts.
  static Json CurrentServerData();
  /// CurrentServerData() as compact JSON text, written without building the tree.
  static std::string CurrentServerDataText();
  /// Goes on with the device's copy ("_US.UserData" and "_US.RawSD.IDS"). False when the user
  /// data fails its tag or cannot be read: the run then goes on with an empty player, and the
  /// stored text is kept under "_US.UserData.Unreadable" and logged.
  static bool KeepLocalCopy();
  /// Takes the server's {"ud", "si", "rd"} ("rd" the texts of the ids of "si", in its order):
  /// stores the texts, the id list and the user data, and deletes the texts of stages no longer
  /// listed. Throws std::invalid_argument, changing nothing, when any part cannot be read: "si"
  /// or "rd" missing, an id other than "{level}.{puzzle}" or listed twice, a text the stage table
  /// cannot read (empty is allowed), a user data that cannot be read.
  static void AdoptServerCopy(const Json& result);

  /// `SaveData(passIncrCount, forceSync)` of the synchronisation; installed by the online layer.
  using SaveHook = std::function<void(bool passIncrCount, bool forceSync)>;
  static void SetSaveHook(SaveHook hook);
  static void SaveData(bool passIncrCount, bool forceSync);

  /// Back to a fresh run: no user data or saved-stage list in memory and no cached
  /// texts of stored entries (the stored entries themselves stay).
  static void ResetRunState();

  /// The game's maximum cat level (set by the game manager at start-up).
  static int catMaxLevel;

  static constexpr int kBasicCushionId = 26;
  static constexpr int kLevelIdBegin = 1;

 private:
  static CatData& Cat(int catId);
  static CatData* FindCat(int catId);
};
