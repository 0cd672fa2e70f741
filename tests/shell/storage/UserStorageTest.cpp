/*
 * Follows player data from a fresh install through changes, events, restarts and the exchange with
 * a server copy. A setter is judged by the value read back, by the entry in EncryptedPlayerPrefs
 * or its raw text in PrefsHost, and by the events and saves the fixture counts. RestartEngine
 * drops cats, items and stage records from memory, and KeepLocalCopy must run before they can be
 * read again. Damaged input is handled in two ways: a server copy is refused whole and changes
 * nothing, while an unreadable device copy is put aside and the player starts empty.
 */
#include "shell/storage/UserStorage.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

#include "framework/core/EventBus.h"
#include "framework/device/EngineUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "framework/storage/PrefsHost.h"
#include "framework/time/DateTime.h"
#include "platform/engine/Subscription.h"
#include "shell/core/GameEventType.h"
#include "shell/storage/StorageKeys.h"
#include "tests/support/EngineFixture.h"

using Korvi::GameEventType;
using Korvi::Value;

namespace {

struct EventLog {
  std::vector<std::pair<GameEventType, int>> seen;
  // Records -1 for an event whose value isn't a 32-bit integer, so a seen -1 can also mean that
  // there was no number.
  void On(GameEventType t, const Value& v) { seen.emplace_back(t, v.Is<std::int32_t>() ? v.Get<std::int32_t>() : -1); }
  int Count(GameEventType t) const {
    int n = 0;
    for (auto& [type, value] : seen) n += type == t ? 1 : 0;
    return n;
  }
};

class UserStorageTest : public EngineTest {
 protected:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  void SetUp() override {
    EngineTest::SetUp();
    // Counts save requests whatever their two flags are, which lets tests prove that an unchanged
    // value isn't saved again.
    UserStorage::SetSaveHook([this](bool, bool) { ++saves; });
    subscriptions.push_back(Korvi::EventBus::Subscribe<GameEventType>(&events, &EventLog::On));
  }
  void TearDown() override {
    // Both the subscription and the save hook point into this fixture and must be released before
    // it is destroyed.
    Korvi::EventBus::Unsubscribe<GameEventType>(&events, &EventLog::On);
    UserStorage::SetSaveHook(nullptr);
    EngineTest::TearDown();
  }
  int saves = 0;
  EventLog events;
};

TEST_F(UserStorageTest, FreshInstallReadsTheDefaults) {
  EXPECT_TRUE(UserStorage::Bgm());
  EXPECT_TRUE(UserStorage::SFX());
  EXPECT_TRUE(UserStorage::Taptic());
  EXPECT_EQ(UserStorage::CurLevelID(), 1);
  EXPECT_EQ(UserStorage::CurPlayer(), -1);
  EXPECT_EQ(UserStorage::CurCushion(), 26) << "the basic cushion, not item 1 (a body)";
  EXPECT_EQ(UserStorage::PlayDays(), 1);
  EXPECT_EQ(UserStorage::ReviewIndex(), 1);
  EXPECT_TRUE(UserStorage::FirstAttendance());
  EXPECT_EQ(UserStorage::PassedSecAfterWatchAD(), -1);
  // Reading wrote the defaults, as the store's rule says.
  EXPECT_TRUE(Korvi::EncryptedPlayerPrefs::HasKey(StorageKeys::Bgm));
}

// Each case sets the watch time to 60 seconds before now. In the second case that is exactly
// 2147483647, the largest value an int entry can hold; the 2040 time no longer fits and has to be
// kept in another form.
TEST_F(UserStorageTest, AdWatchTimeKeepsSecondsPast2038AndCountsFromThem) {
  struct Case {
    const char* name;
    std::int64_t now;
    bool storedAsInt;
  } cases[] = {
      {"2026", 1'798'000'000, true},
      {"the last 32-bit second", std::int64_t{2'147'483'647} + 60, true},
      {"2040", 2'208'988'800, false},
  };
  for (const auto& c : cases) {
    // The clock returns ticks, so the Unix seconds are scaled and added to the epoch. It refers to
    // an element of cases, which outlives the loop.
    Korvi::DateTime::SetClock(
        [&c] { return Korvi::DateTime::UnixEpochTicks + c.now * Korvi::TimeSpan::TicksPerSecond; });
    UserStorage::SetAdWatchTime(c.now - 60);
    // Forces the time to come back from the store instead of from memory.
    RestartEngine();
    EXPECT_EQ(UserStorage::AdWatchTime(), c.now - 60) << c.name;
    EXPECT_EQ(UserStorage::PassedSecAfterWatchAD(), 60) << c.name;
    // The 32-bit form stays the store's int entry that earlier versions read.
    EXPECT_EQ(Korvi::EncryptedPlayerPrefs::GetInt("_LS.AdWatchTime", 0) == c.now - 60, c.storedAsInt) << c.name;
  }
  // Puts the normal clock back before cases, which the lambda refers to, goes out of scope.
  Korvi::DateTime::SetClock(nullptr);
}

TEST_F(UserStorageTest, LanguageFallsBackWithoutStoringAndUnknownCodesBecomeEnglish) {
  EXPECT_EQ(UserStorage::Language(), Korvi::EngineUtil::GetLanguageCode(false));
  // Unlike the settings whose default is written on first read, the language stays unset, so it
  // goes on following the device until one is chosen.
  EXPECT_FALSE(Korvi::EncryptedPlayerPrefs::HasKey(StorageKeys::Language));
  UserStorage::SetLanguage("xx-unknown");
  EXPECT_EQ(Korvi::EncryptedPlayerPrefs::GetString(StorageKeys::Language, ""), "en");
  EXPECT_EQ(UserStorage::Language(), "en");
}

TEST_F(UserStorageTest, SettingAttendanceOnlyTrueClearsTheClaims) {
  UserStorage::SetAttendanceReward(true);
  UserStorage::SetAttendanceAdReward(true);
  // Setting false must leave both claims alone; only true, the start of a new attendance, clears
  // them.
  UserStorage::SetAttendance(false);
  EXPECT_TRUE(UserStorage::AttendanceReward());
  EXPECT_TRUE(UserStorage::AttendanceAdReward());
  UserStorage::SetAttendance(true);
  EXPECT_FALSE(UserStorage::AttendanceReward());
  EXPECT_FALSE(UserStorage::AttendanceAdReward());
}

TEST_F(UserStorageTest, CurLevelDispatchesEvenWhenUnchanged) {
  // A fresh install already stands at level 1, so even the first of these calls changes nothing,
  // and yet each must send its event.
  UserStorage::SetCurLevelID(1);
  UserStorage::SetCurLevelID(1);
  EXPECT_EQ(events.Count(GameEventType::ChangeCurLevelID), 2);
  EXPECT_EQ(events.seen.back().second, 1);
}

TEST_F(UserStorageTest, CatsAreCreatedOwnedOrMetAndSavedOnlyOnChange) {
  UserStorage::AddMyCat(7);
  EXPECT_TRUE(UserStorage::HasCat(7));
  EXPECT_TRUE(UserStorage::HasNewCat());
  EXPECT_EQ(UserStorage::GetCatLevel(7), 1);
  EXPECT_EQ(UserStorage::GetFriendShip(7), 0);
  EXPECT_EQ(UserStorage::GetCatCushion(7), 26);
  // Everything up to the next comparison is measured against this count, so neither clearing the
  // mark nor adding an owned cat again may cause a save.
  int savesAfterAdd = saves;

  UserStorage::SetHasNewCat(false);
  UserStorage::AddMyCat(7);
  EXPECT_FALSE(UserStorage::HasNewCat());  // already owned: the mark stays as it was

  UserStorage::SetCatAppearance(7);  // has an entry: nothing changes, nothing is saved
  EXPECT_EQ(saves, savesAfterAdd);

  // A cat that was only met gets an entry but isn't owned, so it is missing from the ids of the
  // player's cats.
  UserStorage::SetCatAppearance(9);
  EXPECT_TRUE(UserStorage::DidCatAppearance(9));
  EXPECT_FALSE(UserStorage::HasCat(9));
  EXPECT_EQ(UserStorage::GetMyCatIds(), std::vector<int>{7});
  EXPECT_GT(saves, savesAfterAdd);
}

TEST_F(UserStorageTest, ACatWithoutAnEntryReadsAsANewUnownedCat) {
  EXPECT_FALSE(UserStorage::HasCat(42));
  EXPECT_EQ(UserStorage::GetCatLevel(42), 1);
  EXPECT_EQ(UserStorage::GetFriendShip(42), 0);
  EXPECT_EQ(UserStorage::GetCatCushion(42), 26);
  EXPECT_TRUE(UserStorage::GetCatItems(42).empty());
  UserStorage::AddCatFriendShip(42, 5);  // nowhere to write: ignored, not created
  // Also proves that the reads above didn't create an entry as a side effect.
  EXPECT_FALSE(UserStorage::DidCatAppearance(42));
}

TEST_F(UserStorageTest, FriendshipAndItemsDispatchTheirEvents) {
  // Friendship is written only to a cat that has an entry, so the cat has to be met first. From 0,
  // plus 10 and minus 15 then gives -5.
  UserStorage::SetCatAppearance(3);
  UserStorage::AddCatFriendShip(3, 10);
  UserStorage::MinusCatFriendShip(3, 15);  // does not stop at zero
  EXPECT_EQ(UserStorage::GetFriendShip(3), -5);
  EXPECT_EQ(events.Count(GameEventType::OnChangeFriendShip), 2);

  UserStorage::AddItem(30);
  int savesAfterFirst = saves;
  UserStorage::AddItem(30);
  EXPECT_EQ(UserStorage::userData.itemIds, std::vector<int>{30});
  EXPECT_EQ(saves, savesAfterFirst);  // unchanged data is not saved again
  // The event is sent for both calls although only the first changes and saves the list.
  EXPECT_EQ(events.Count(GameEventType::OnAddItem), 2);
}

TEST_F(UserStorageTest, ListsHandedOutAreCopies) {
  UserStorage::SetCatAppearance(3);
  UserStorage::SetCatData(3, 0, {31, 32}, {{40, {1, 2, 0}}});
  auto items = UserStorage::GetCatItems(3);
  // Changes the caller's copy only; the stored list must still have its two items.
  items.push_back(99);
  EXPECT_EQ(UserStorage::GetCatItems(3), (std::vector<int>{31, 32}));
  EXPECT_EQ(UserStorage::GetCatCushion(3), 26);  // 0 means the basic cushion
}

TEST_F(UserStorageTest, StageRecordsAddTheirIdOnce) {
  // Level and puzzle are joined with a dot to form the id "2.5". The second record for it replaces
  // the text but must not add the id again, or the total of cleared stages would count it twice.
  UserStorage::SetRawStageData(2, 5, "1|0|3|12|0|0");
  UserStorage::SetRawStageData(2, 5, "1|0|3|11|0|0");
  EXPECT_EQ(UserStorage::stageDataIds, std::vector<std::string>{"2.5"});
  EXPECT_EQ(UserStorage::GetRawStageData(2, 5), "1|0|3|11|0|0");
  EXPECT_EQ(Korvi::EncryptedPlayerPrefs::GetStringArray(StorageKeys::RawStageDataIds), std::vector<std::string>{"2.5"});
  EXPECT_FALSE(UserStorage::HasRawStageData(2, 6));
  EXPECT_EQ(UserStorage::GetClearedStageTotal(), 1);
}

TEST_F(UserStorageTest, StoredStageListIsTheStoresListFormAsItGrows) {
  // The list is grown in place rather than written out whole: after every record the stored
  // text must still be what the store's own list writer makes of the same ids, and read back
  // with its tag. Seven records take the header across several three-byte base64 groups.
  auto expectStoredAsWritten = [](const std::string& when) {
    // Lets the store write the same ids under another key and compares the raw texts, which don't
    // depend on the key. Reading the real list through the store afterwards checks its tag as
    // well.
    Korvi::EncryptedPlayerPrefs::SetStringArray("reference list", UserStorage::stageDataIds);
    EXPECT_EQ(Korvi::PrefsHost::GetString(StorageKeys::RawStageDataIds), Korvi::PrefsHost::GetString("reference list"))
        << when;
    EXPECT_EQ(Korvi::EncryptedPlayerPrefs::GetStringArray(StorageKeys::RawStageDataIds), UserStorage::stageDataIds)
        << when;
  };
  // Begins with a list this class didn't write, holding ids of different lengths, and loads it, so
  // growing has to continue from foreign text.
  Korvi::EncryptedPlayerPrefs::SetStringArray(StorageKeys::RawStageDataIds, {"1.1", "1.2", "10.30", "500000.31"});
  UserStorage::KeepLocalCopy();
  // Multiplying by 7 gives ids from 3.7 to 3.49, one of three characters and six of four, so the
  // text doesn't always grow by the same amount.
  for (int p = 1; p <= 7; ++p) {
    UserStorage::SetRawStageData(3, p * 7, "1|0|3|12|0|0");
    expectStoredAsWritten("after record " + std::to_string(p));
  }
  UserStorage::SetRawStageData(1, 2, "1|0|2|12|0|0");  // listed already
  // Four ids from the seed and seven added; the record for 1.2 adds none because it was in the
  // seed.
  EXPECT_EQ(UserStorage::GetClearedStageTotal(), 11);
  expectStoredAsWritten("after a record of a listed stage");

  // A list replaced from outside (as a sync does) is taken up again from what it holds.
  UserStorage::stageDataIds = {"2.2"};
  UserStorage::SetRawStageData(2, 3, "1|0|2|12|0|0");
  UserStorage::SetRawStageData(2, 2, "1|0|2|12|0|0");
  EXPECT_EQ(UserStorage::stageDataIds, (std::vector<std::string>{"2.2", "2.3"}));
  expectStoredAsWritten("after the list was replaced");
}

TEST_F(UserStorageTest, RecordsReadByNoOneReachTheFileWithTheirListAtTheFramesEnd) {
  // The list is written to the store only when the store saves; what a frame's end saves (and
  // a kill after it keeps) must be the list of every record before it, with its tag.
  std::vector<std::string> ids;
  // Nothing reads the list between the records, so no read can be what brings it to the store;
  // only the end of the frame may do that.
  for (int p = 1; p <= 7; ++p) {
    UserStorage::SetRawStageData(4, p, "1|0|3|12|0|0");
    ids.push_back("4." + std::to_string(p));
  }
  StepFrames(1);
  RestartEngine();
  // Takes the raw text straight after the restart, before any call that could write the list anew.
  const std::string stored = Korvi::PrefsHost::GetString(StorageKeys::RawStageDataIds);
  Korvi::EncryptedPlayerPrefs::SetStringArray("reference list", ids);
  EXPECT_EQ(stored, Korvi::PrefsHost::GetString("reference list"));
  EXPECT_EQ(Korvi::EncryptedPlayerPrefs::GetStringArray(StorageKeys::RawStageDataIds), ids);
  EXPECT_EQ(Korvi::EncryptedPlayerPrefs::GetString(StorageKeys::RawStageDataPrefix + std::string("4.7"), ""),
            "1|0|3|12|0|0");
}

TEST_F(UserStorageTest, ServerFormRoundTripsAndMissingIntegersReadAsZero) {
  // One sticker lies at the zero position and one has a fraction and a negative part, so both ways
  // of writing a position are taken there and back.
  UserStorage::UserData d;
  d.itemIds = {26, 30};
  UserStorage::CatData cat;
  cat.id = 5;
  cat.level = 3;
  cat.has = true;
  cat.stickers = {{60, {0, 0, 0}}, {61, {1.5f, -2, 0}}};
  d.catDatas = {cat};
  d.catIdShowedProfile = 5;

  UserStorage::Json form = d.ToServerForm();
  // The server form carries the flag as the number 1, not as true.
  EXPECT_EQ(form["catDatas"][0]["has"], 1);
  EXPECT_EQ(form["catDatas"][0]["stickers"][0]["localPos"], "");
  UserStorage::UserData back = UserStorage::UserData::Create(form);
  EXPECT_EQ(back.catDatas[0].stickers[0].localPos, engine::Vector3(0, 0, 0));
  EXPECT_EQ(back.catDatas[0].stickers[1].localPos, engine::Vector3(1.5f, -2, 0));
  EXPECT_EQ(back.catDatas[0].level, 3);

  auto noLevel = UserStorage::CatData::Create(UserStorage::Json::parse(R"({"id":1,"items":["4"],"stickers":[]})"));
  // A missing integer reads as 0, which is not the level 1 that a newly added cat gets. Numbers
  // written as text, such as "4", are accepted.
  EXPECT_EQ(noLevel.level, 0);
  EXPECT_EQ(noLevel.cushionID, 0);
  EXPECT_EQ(noLevel.items, std::vector<int>{4});

  // No document at all gives a default player, but an object that lacks catDatas is refused, as is
  // a sticker that isn't an object.
  EXPECT_EQ(UserStorage::UserData::Create(UserStorage::Json()).catIdShowedProfile, -1);
  EXPECT_THROW(UserStorage::UserData::Create(UserStorage::Json::parse(R"({"itemIds":[]})")), std::invalid_argument);
  EXPECT_THROW(UserStorage::CatData::Create(UserStorage::Json::parse(R"({"id":1,"items":[],"stickers":[3]})")),
               std::invalid_argument);
}

TEST_F(UserStorageTest, ListElementsAreWholeDecimalIntegersOfThirtyTwoBits) {
  // Puts the list into an otherwise readable cat, so a refusal can only come from the list itself.
  auto items = [](const char* list) {
    return UserStorage::CatData::Create(
               UserStorage::Json::parse(std::string(R"({"id":1,"stickers":[],"items":)") + list + "}"))
        .items;
  };
  EXPECT_EQ(items(R"([4,"17","-3",2147483647])"), (std::vector<int>{4, 17, -3, 2147483647}));
  // Digits in text must fill it completely: no letters, no blank, not empty. The two plain numbers
  // lie just outside 32 bits; 4294967297 is 2^32 + 1 and would silently turn into 1 if it were
  // merely cut down.
  for (const char* bad : {R"(["12abc"])", R"([""])", R"([" 12"])", R"(["99999999999"])", R"([4294967297])",
                          R"([-2147483649])", R"([1.5])", R"([null])"}) {
    EXPECT_THROW(items(bad), std::invalid_argument) << bad;
  }
}

TEST_F(UserStorageTest, TheHandWrittenSyncTextIsTheDocumentsOwnText) {
  // With nothing stored yet, this compares how both writers put down empty lists.
  EXPECT_EQ(UserStorage::CurrentServerDataText(), UserStorage::CurrentServerData().dump());  // empty
  UserStorage::AddMyCat(5);
  UserStorage::AddItem(30);
  UserStorage::SetCatData(5, 27, {31}, {{60, {0, 0, 0}}, {61, {1.25f, -3, 0.5f}}});
  UserStorage::SetRawStageData(1, 1, "1|0|3|5|1|0");
  // Quote, backslash, tab, a control character and a two-byte UTF-8 letter cover the escaping
  // rules, where hand-written text could most easily part from what dump produces.
  UserStorage::SetRawStageData(2, 7, "quote\" back\\ tab\t ctl\x01 \xc3\xa9");
  EXPECT_EQ(UserStorage::CurrentServerDataText(), UserStorage::CurrentServerData().dump());
}

TEST_F(UserStorageTest, EverythingSurvivesARestart) {
  UserStorage::SetBgm(false);
  UserStorage::SetCurLevelID(4);
  UserStorage::SetNewLevelPack(4, true);
  UserStorage::AddMyCat(2);
  UserStorage::AddItem(27);
  UserStorage::SetRawStageData(4, 1, "1|0|2|9|0|0");

  RestartEngine();
  // Nothing is held in memory until the device's copy is read again.
  EXPECT_FALSE(UserStorage::HasCat(2));
  EXPECT_EQ(UserStorage::GetClearedStageTotal(), 0);
  // Brings back cats, items and stage ids, which were empty just before; the checks that follow
  // depend on it.
  UserStorage::KeepLocalCopy();

  EXPECT_FALSE(UserStorage::Bgm());
  EXPECT_EQ(UserStorage::CurLevelID(), 4);
  EXPECT_TRUE(UserStorage::HasNewLevelPack(4));
  EXPECT_TRUE(UserStorage::HasCat(2));
  EXPECT_TRUE(UserStorage::HasItem(27));
  EXPECT_EQ(UserStorage::stageDataIds, std::vector<std::string>{"4.1"});
  EXPECT_EQ(UserStorage::GetRawStageData(4, 1), "1|0|2|9|0|0");
}

TEST_F(UserStorageTest, AdoptingTheServerCopyDropsStagesItNoLongerLists) {
  UserStorage::SetRawStageData(1, 1, "1|0|3|5|1|0");
  UserStorage::SetRawStageData(1, 2, "1|0|1|9|0|0");
  // Ids in si and texts in rd belong together by position. Stage 1.2 takes the server's text over
  // its own, 3.1 is new, and 1.1 isn't listed and so is dropped.
  UserStorage::AdoptServerCopy(UserStorage::Json::parse(
      R"({"ud":{"itemIds":[26],"catDatas":[],"catIdShowedProfile":-1},"si":["1.2","3.1"],"rd":["1|0|2|8|0|0","0|0|0|0|0|0"]})"));
  EXPECT_FALSE(UserStorage::HasRawStageData(1, 1));
  EXPECT_EQ(UserStorage::GetRawStageData(1, 2), "1|0|2|8|0|0");
  EXPECT_TRUE(UserStorage::HasRawStageData(3, 1));
  EXPECT_TRUE(UserStorage::HasItem(26));

  // A copy that cannot be read changes nothing.
  EXPECT_ANY_THROW(UserStorage::AdoptServerCopy(UserStorage::Json::parse(R"({"ud":{"itemIds":[]},"si":[],"rd":[]})")));
  EXPECT_TRUE(UserStorage::HasRawStageData(3, 1));
  EXPECT_TRUE(UserStorage::HasItem(26));
}

// A device holding stages 1.1 and 1.2, cat 5 with a sticker and item 26, and a
// server copy that differs in one part from one that can be taken.
class RefusedCopyTest : public UserStorageTest {
 protected:
  void SetUp() override {
    UserStorageTest::SetUp();
    UserStorage::SetRawStageData(1, 1, "1|0|3|5|1|0");
    UserStorage::SetRawStageData(1, 2, "1|0|1|9|0|0");
    UserStorage::AddMyCat(5);
    UserStorage::AddItem(26);
    // Keeps two views of the state: the text that would be sent to the server and the user data
    // entry as stored, so a refusal that touched only one of them would still be noticed.
    before = UserStorage::CurrentServerDataText();
    beforeLocal = Korvi::EncryptedPlayerPrefs::GetString("_US.UserData", "");
  }
  // The arguments are pieces of raw JSON, so a text has to bring its own quotes. The defaults form
  // one valid stage with its record.
  static UserStorage::Json Copy(const std::string& ud, const std::string& si = R"(["2.1"])",
                                const std::string& rd = R"(["1|0|2|8|0|0"])") {
    return UserStorage::Json::parse(R"({"dv":3,"ud":)" + ud + R"(,"si":)" + si + R"(,"rd":)" + rd + "}");
  }
  // Both parts are inserted as raw JSON too: 5 is a numeric id, while "x" with its quotes is a
  // text. Everything else in the user data is readable, so only the inserted part can cause a
  // refusal.
  static std::string Cat(const std::string& id, const std::string& localPos = R"("")") {
    return R"({"itemIds":[30],"catDatas":[{"id":)" + id +
           R"(,"friendShip":1,"level":2,"cushionID":-1,"feel":0,"has":1,"items":[],"stickers":[{"id":60,"localPos":)" +
           localPos + R"(}]}],"catIdShowedProfile":-1})";
  }
  std::string before, beforeLocal;
};

TEST_F(RefusedCopyTest, ACopyWithAnyUnreadablePartIsRefusedWithItsOneErrorAndChangesNothing) {
  // The prefix and 300 digits make 302 characters, well over the limit of 255.
  const std::string longId = "\"1." + std::string(300, '1') + "\"";
  const std::string good = Cat("5");
  // Each copy has one defect beside parts that could be taken. Where a case lists two stages it
  // also gives two records, so a mismatch in number isn't what refuses it. The id IDS is special
  // because a record stored under it would land on _US.RawSD.IDS, the entry that holds the list of
  // ids.
  struct Case {
    const char* what;
    UserStorage::Json copy;
  } cases[] = {
      {"user data not an object", Copy("5")},
      {"stage id over 255 units", Copy(good, "[\"2.1\"," + longId + "]", R"(["1|0|2|8|0|0","0|0|0|0|0|0"])")},
      {"stage id naming the id list", Copy(good, R"(["IDS"])")},
      {"stage id not canonical", Copy(good, R"(["01.2"])")},
      {"stage id listed twice", Copy(good, R"(["2.1","2.1"])", R"(["1|0|2|8|0|0","1|0|2|8|0|0"])")},
      {"stage id not a text", Copy(good, "[21]")},
      {"stage text malformed", Copy(good, R"(["2.1"])", R"(["1|0|x"])")},
      {"stage text out of range", Copy(good, R"(["2.1"])", R"(["1|0|9|8|0|0"])")},
      {"stage texts as an object", Copy(good, R"(["2.1"])", R"({"2.1":"1|0|2|8|0|0"})")},
      {"stage texts missing", UserStorage::Json::parse(R"({"dv":3,"ud":{},"si":["2.1"]})")},
      {"texts and ids differ in number", Copy(good, R"(["2.1"])", "[]")},
      {"cat id not a number", Copy(Cat(R"("x")"))},
      {"cat id past 32 bits", Copy(Cat("4294967296"))},
      {"item id past 32 bits", Copy(R"({"itemIds":["99999999999"],"catDatas":[]})")},
      {"item id with trailing letters", Copy(R"({"itemIds":["12abc"],"catDatas":[]})")},
      {"item id a fraction", Copy(R"({"itemIds":[1.5],"catDatas":[]})")},
      {"position the compact code cannot write", Copy(Cat("5", R"("3000000,0,0")"))},
      {"position of one huge part", Copy(Cat("5", R"("1e30")"))},
      {"position not a number", Copy(Cat("5", R"("x")"))},
      {"position of texts", Copy(Cat("5", R"("a,b,c")"))},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(UserStorage::AdoptServerCopy(c.copy), std::invalid_argument) << c.what;
    // Checked after every case, since a copy that was applied in part would also spoil the
    // starting state of the next one.
    EXPECT_EQ(UserStorage::CurrentServerDataText(), before) << c.what;
    EXPECT_EQ(Korvi::EncryptedPlayerPrefs::GetStringArray("_US.RawSD.IDS"), (std::vector<std::string>{"1.1", "1.2"}))
        << c.what;
    EXPECT_EQ(UserStorage::GetRawStageData(1, 1), "1|0|3|5|1|0") << c.what;
    EXPECT_EQ(Korvi::EncryptedPlayerPrefs::GetString("_US.UserData", ""), beforeLocal) << c.what;
  }
  // The same copy with every part readable is taken.
  UserStorage::AdoptServerCopy(Copy(Cat("5", R"("1.5,-2,")")));
  EXPECT_EQ(UserStorage::stageDataIds, std::vector<std::string>{"2.1"});
  EXPECT_FALSE(UserStorage::HasRawStageData(1, 1));
  // The empty part after the last comma reads as 0.
  EXPECT_EQ(UserStorage::GetCatStickerDatas(5)[0].localPos, engine::Vector3(1.5f, -2, 0));
}

TEST_F(UserStorageTest, ADeviceCopyThatCannotBeReadIsKeptAsideAndReadsAsANewPlayer) {
  // Covers fields of the wrong type or range, positions that are too large, a document that isn't
  // an object and JSON cut off in the middle. The device's form differs from the server's: a
  // position here is an object with named parts, not a text.
  const std::string unreadable[] = {
      R"({"itemIds":[1e10],"catDatas":[]})",
      R"({"itemIds":"26","catDatas":[]})",
      R"({"itemIds":[],"catDatas":[{"id":5,"has":1}]})",
      R"({"itemIds":[],"catDatas":[{"id":5,"has":true,"stickers":[{"id":60,"localPos":{"x":3000000}}]}]})",
      R"({"itemIds":[],"catDatas":[{"id":5,"has":true,"stickers":[{"id":60,"localPos":{"x":1e300}}]}]})",
      R"([26])",
      R"({"itemIds":[26)",
  };
  for (const auto& text : unreadable) {
    // AddItem itself writes the user data entry, so it has to come before the unreadable text is
    // stored. An empty item list afterwards then proves that the old state was dropped.
    UserStorage::AddItem(99);  // what the run held before
    Korvi::EncryptedPlayerPrefs::SetString("_US.UserData", text);
    // Without this, the message of an earlier text would satisfy the log check for this one.
    ClearLogs();
    EXPECT_FALSE(UserStorage::KeepLocalCopy()) << text;
    EXPECT_TRUE(UserStorage::userData.itemIds.empty()) << text;
    EXPECT_EQ(Korvi::EncryptedPlayerPrefs::GetString("_US.UserData.Unreadable", ""), text);
    EXPECT_TRUE(LogContains("[UserStorage] KeepLocalCopy::")) << text;
  }

  // A copy whose tag does not match its text is kept aside in the same way.
  Korvi::EncryptedPlayerPrefs::SetString("_US.UserData", R"({"itemIds":[26],"catDatas":[]})");
  // Writing through PrefsHost bypasses the tag, so the tag still belongs to the list with 26
  // alone. The text is valid JSON, and only the tag can give it away.
  Korvi::PrefsHost::SetString("_US.UserData", R"({"itemIds":[26,27],"catDatas":[]})");
  EXPECT_FALSE(UserStorage::KeepLocalCopy());
  EXPECT_EQ(Korvi::EncryptedPlayerPrefs::GetString("_US.UserData.Unreadable", ""),
            R"({"itemIds":[26,27],"catDatas":[]})");

  // A copy written by this class, and none at all, are read.
  UserStorage::AddItem(26);
  EXPECT_TRUE(UserStorage::KeepLocalCopy());
  EXPECT_EQ(UserStorage::userData.itemIds, std::vector<int>{26});
  // A missing entry is a new player, not a damaged copy, so loading still reports success.
  Korvi::EncryptedPlayerPrefs::DeleteKey("_US.UserData");
  EXPECT_TRUE(UserStorage::KeepLocalCopy());
}

TEST_F(UserStorageTest, APositionTheGameSetsIsAlwaysWrittenAndReadBack) {
  UserStorage::SetCatAppearance(5);
  const float inf = std::numeric_limits<float>::infinity();
  // The same 3000000 is refused when it comes from a server copy, but a position set by the game
  // must never leave data that can't be written or read again. The infinite part ends up as 0.
  UserStorage::SetCatData(5, 0, {}, {{60, {3'000'000.0f, -1e30f, 0.5f}}, {61, {inf, 1, 0}}});
  std::string text;
  ASSERT_NO_THROW(text = UserStorage::CurrentServerDataText());
  EXPECT_EQ(text, UserStorage::CurrentServerData().dump());
  ASSERT_TRUE(UserStorage::KeepLocalCopy());
  // Loading and writing once more must give the same text, so whatever was done to the extreme
  // values happens once and doesn't drift with each save.
  EXPECT_EQ(UserStorage::CurrentServerDataText(), text);
  EXPECT_EQ(UserStorage::GetCatStickerDatas(5)[1].localPos, engine::Vector3(0, 1, 0));
}

}  // namespace
