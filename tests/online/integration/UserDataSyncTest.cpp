// User storage, its synchronisation and the backend client together, against
// the local backend: what one device saves, another device of the account takes.

#include "framework/storage/EncryptedPlayerPrefs.h"
#include "framework/storage/PrefsHost.h"
#include "online/game/UserStorageSyncStore.h"
#include "online/sync/UserStorageSync.h"
#include "puzzle/tables/TableCat.h"
#include "puzzle/tables/TableCatItem.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "tests/online/support/OnlineTestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace online_test;
using Korvi::EncryptedPlayerPrefs;

// Fixture for one account, "p-device", used from one or more devices in turn. UserStorage,
// UserStorageSync and the preferences are static, so their state outlives a test object. SetUp and
// TearDown therefore reset them, and NewDevice empties them while the server in backend keeps the
// account's document.
class UserDataSync : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    backend = std::make_unique<LocalBackend>(dataDir, host, std::make_shared<NoServerRecords>());
    UserStorageSync::Reset();
    // Joins the two halves under test: a save that UserStorage raises is handed to
    // UserStorageSync. The tests can then change storage and just wait, without asking for an
    // upload themselves.
    UserStorage::SetSaveHook(
        [](bool passIncrCount, bool forceSync) { UserStorageSync::SaveData(passIncrCount, forceSync); });
    NewDevice();
    bool done = false;
    GameService::GetToken(
        "p-device", "Mia", "", [&](const std::string&) { done = true; }, [&](ResponseState) { done = true; });
    LocalBackend::RunFrames([&] { return done; });
  }
  void TearDown() override {
    // The hook goes first, so that nothing which still changes storage during tear-down reaches
    // the sync, and so that it does not carry over into the next test.
    UserStorage::SetSaveHook(nullptr);
    UserStorageSync::Reset();
    backend.reset();
    EngineTest::TearDown();
  }

  /// A device of its own: an empty preference store and no stored account token.
  void NewDevice() {
    EncryptedPlayerPrefs::DeleteAll();
    UserStorage::userData = {};
    UserStorage::stageDataIds.clear();
    UserStorage::KeepLocalCopy();  // drops what the last device's run held in memory
    // The counter gives each device a directory of its own within the test: device-1 for the one
    // SetUp makes, device-2 for the next. Sharing a directory would let a new device read the
    // secrets of the last.
    deviceSecrets = std::make_unique<SecretStore>(dataDir + "/device-" + std::to_string(++devices));
    UserStorageSync::Reset();
    UserStorageSync::Install(std::make_shared<UserStorageSyncStore>(*deviceSecrets));
  }

  // Runs the start-up fetch to its end and turns the two callbacks into one result: nullopt for
  // success, the state for a failure. A fetch that never answers returns nullopt too, but the
  // expectation has then already failed the test.
  std::optional<ResponseState> Init() {
    bool inited = false;
    std::optional<ResponseState> failed;
    UserStorageSync::Init([&] { inited = true; }, [&](ResponseState s) { failed = s; });
    LocalBackend::RunFrames([&] { return inited || failed; });
    EXPECT_TRUE(inited || failed) << "the fetch never completed";
    return failed;
  }

  // Lets the delayed save run out and its request finish. It reports no result, and a refused save
  // ends the wait like an accepted one, so callers look at the server's state or the log
  // afterwards.
  void WaitForSave() {
    LocalBackend::RunFrames([&] {
      // The host's clock and the sync's own timer move by the same 0.05 s per frame, so 20 frames
      // make one second of test time for both.
      host->realtime += 0.05;
      UserStorageSync::Update(0.05);
      return !UserStorageSync::isWaiting;
    });
  }

  Json ServerDocument() {
    return Json::parse(backend->server->PlayerState("p-device").value()["syncDoc"].get<std::string>());
  }

  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  std::unique_ptr<LocalBackend> backend;
  std::unique_ptr<SecretStore> deviceSecrets;
  int devices = 0;
};

TEST_F(UserDataSync, WhatOneDeviceSavesASecondDeviceAdopts) {
  ASSERT_EQ(Init(), std::nullopt);
  UserStorage::AddMyCat(4);
  UserStorage::AddItem(27);
  UserStorage::SetCatData(4, 27, {31}, {{60, {1.5f, -2, 0}}});
  UserStorage::SetRawStageData(1, 1, "1|0|3|7|1|0");
  UserStorage::SetRawStageData(1, 2, "0|0|0|0|0|0");
  WaitForSave();
  const Json saved = ServerDocument();
  // The two lists are parallel: "1.1" joins the two numbers given to SetRawStageData, and the data
  // of that stage stands at the same index of "rd".
  ASSERT_EQ(saved["si"], (Json{"1.1", "1.2"}));
  EXPECT_EQ(saved["rd"], (Json{"1|0|3|7|1|0", "0|0|0|0|0|0"}));
  const int version = EncryptedPlayerPrefs::GetInt("_US.PDV", 0);
  EXPECT_GT(version, 0);
  const std::string firstText = UserStorage::CurrentServerDataText();

  NewDevice();
  ASSERT_EQ(Init(), std::nullopt);
  // The new device's preferences were emptied, so an equal version here shows that the document's
  // version was adopted along with its data.
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt("_US.PDV", 0), version);
  EXPECT_EQ(UserStorage::CurrentServerDataText(), firstText);
  EXPECT_EQ(UserStorage::GetRawStageData(1, 1), "1|0|3|7|1|0");
  EXPECT_TRUE(UserStorage::HasCat(4));
  EXPECT_EQ(UserStorage::GetCatStickerDatas(4)[0].localPos, engine::Vector3(1.5f, -2, 0));
}

TEST_F(UserDataSync, ACopyTheDeviceRefusesLeavesItsDataAndSavingFree) {
  ASSERT_EQ(Init(), std::nullopt);
  UserStorage::SetRawStageData(1, 1, "1|0|3|7|1|0");
  WaitForSave();
  // A buggy or hostile writer of the same account stores a copy no device can read.
  bool stored = false;
  // "ud" is a number where an object belongs, and version 50 is above the device's own, so the
  // next Init has reason to take this copy and must then refuse it.
  GameService::SyncData(
      2, 50, Json{{"dv", 50}, {"ud", 5}, {"si", Json::array()}, {"rd", Json::array()}},
      [&](const Json&) { stored = true; }, [&](ResponseState) { stored = true; });
  LocalBackend::RunFrames([&] { return stored; });
  // Both callbacks set stored, so this check is what proves that the server really holds version
  // 50.
  ASSERT_EQ(backend->server->PlayerState("p-device").value()["syncDv"], 50);

  UserStorageSync::Reset();
  EXPECT_EQ(Init(), ResponseState::REQUEST_ERROR);
  EXPECT_FALSE(UserStorageSync::isLocked);
  EXPECT_EQ(UserStorage::GetRawStageData(1, 1), "1|0|3|7|1|0");
  EXPECT_EQ(UserStorage::stageDataIds, std::vector<std::string>{"1.1"});
  // Taking over version 50 without its data would make the device look as current as the server,
  // although the two hold different things.
  EXPECT_LT(EncryptedPlayerPrefs::GetInt("_US.PDV", 0), 50);
}

TEST_F(UserDataSync, ADocumentNestedPastTheLimitIsRefusedAndNothingIsStored) {
  ASSERT_EQ(Init(), std::nullopt);
  const auto before = backend->server->PlayerState("p-device").value()["syncDv"];
  // Wraps the 1 in 70 arrays. Json::array states the new level outright; a brace list with one
  // element can be taken as a plain copy, and then nothing would nest.
  Json deep = 1;
  for (int i = 0; i < 70; ++i) deep = Json::array({deep});
  std::optional<ResponseState> failed;
  bool stored = false;
  GameService::SyncData(
      2, 60, Json{{"dv", 60}, {"ud", deep}, {"si", Json::array()}, {"rd", Json::array()}},
      [&](const Json&) { stored = true; }, [&](ResponseState s) { failed = s; });
  LocalBackend::RunFrames([&] { return stored || failed; });
  EXPECT_FALSE(stored);
  EXPECT_EQ(failed, ResponseState::REQUEST_ERROR) << "answered 400, as a malformed request";
  EXPECT_EQ(backend->server->PlayerState("p-device").value()["syncDv"], before);
}

TEST_F(UserDataSync, AnUnreadableDeviceCopyIsKeptAsideAndTheServersCopyTaken) {
  ASSERT_EQ(Init(), std::nullopt);
  UserStorage::AddMyCat(4);
  UserStorage::SetRawStageData(1, 1, "1|0|3|7|1|0");
  WaitForSave();
  const int serverVersion = backend->server->PlayerState("p-device").value()["syncDv"].get<int>();
  // The device's copy no longer matches its tag, and the device claims a newer version.
  const std::string tampered = R"({"itemIds":[],"catDatas":[]})";
  // Written through PrefsHost, past EncryptedPlayerPrefs, so the tag still belongs to the old
  // text. The version below goes through the encrypted store and remains readable.
  Korvi::PrefsHost::SetString("_US.UserData", tampered);
  // With a version 5 ahead of the server's, comparing versions alone would let the device win and
  // upload an empty player.
  EncryptedPlayerPrefs::SetInt("_US.PDV", serverVersion + 5);

  UserStorageSync::Reset();
  ASSERT_EQ(Init(), std::nullopt);
  EXPECT_TRUE(UserStorage::HasCat(4)) << "the server's copy is taken, not an empty player";
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt("_US.PDV", 0), serverVersion);
  EXPECT_EQ(EncryptedPlayerPrefs::GetString("_US.UserData.Unreadable", ""), tampered);
  EXPECT_TRUE(LogContains("[UserStorage] KeepLocalCopy::"));
}

// The fullest player the shipped game can make: every stage of the puzzle
// database cleared, every cat met and owned, every item owned, and each cat
// wearing every item with every sticker placed on it.
TEST_F(UserDataSync, ThePlayerWhoHasEverythingSavesAndAFreshInstallReadsTheSameBack) {
  TableLevelPack::instance()->Init();
  TablePuzzle::instance()->Init("puzzles.db", false);
  TableCat::instance()->Init();
  TableCatItem::instance()->Init();
  TableStage::instance()->Init();
  ASSERT_EQ(Init(), std::nullopt);
  int stages = 0;
  for (const auto& level : TableLevelPack::instance()->GetAllDatas()) {
    const int count = TablePuzzle::instance()->GetPuzzelCount(level.DbPack);
    const int start = TablePuzzle::instance()->GetStartPuzzleID(level.DbPack);
    // Puzzle ids run without gaps from the pack's start: a start of 1 and a count of 3 give 1, 2
    // and 3. stages counts on across the packs.
    for (int puzzle = start; puzzle < start + count; ++puzzle, ++stages)
      TableStage::instance()->SetStageClear(level.ID, puzzle, 3, 99, Korvi::GameClearResult::perfect);
  }
  ASSERT_GT(stages, 135) << "more stages than the old 8 KB limit allowed";
  std::vector<int> allItems = TableCatItem::instance()->GetItemIds_Prop();
  for (int id : TableCatItem::instance()->GetItemIds_Sticker()) allItems.push_back(id);
  ASSERT_GT(allItems.size(), 70u);
  for (int id : allItems) UserStorage::AddItem(id);
  std::vector<UserStorage::CatStickerData> stickers;
  // A sign, three digits and a fraction make each position long in text, which helps the size
  // check below.
  for (int id : TableCatItem::instance()->GetItemIdsByType("Sticker")) stickers.push_back({id, {-123.25f, 456.5f, 0}});
  for (int cat : TableCat::instance()->GetCatIds()) {
    UserStorage::AddMyCat(cat);
    UserStorage::AddCatFriendShip(cat, 99999);
    UserStorage::SetCatData(cat, 26, allItems, stickers);
  }
  WaitForSave();
  const Json local = UserStorage::CurrentServerData();
  const Json saved = ServerDocument();
  EXPECT_EQ(saved["si"].size(), static_cast<std::size_t>(stages));
  EXPECT_EQ(saved["ud"], local["ud"]);
  EXPECT_EQ(saved["rd"], local["rd"]);

  // The form that save went in, against the backend's limit: a wide margin is left.
  RequestBody body;
  // Rebuilds the request's form: the version is set on the current data, then the whole document
  // is added as text under "usd".
  Json document = local;
  document["dv"] = EncryptedPlayerPrefs::GetInt("_US.PDV", 0);
  body.Add("smd", 2).Add("pdv", 1).Add("usd", document.dump());
  const std::size_t formBytes = GameService::FormText(GameService::CreateFormWithToken(body)).size();
  EXPECT_GT(formBytes, 8u * 1024u);
  // The limit must be more than four times the form: a form of 10,000 bytes needs a limit above
  // 40,000.
  EXPECT_LT(formBytes * 4, backend::BackendServer::kMaxFormBytes) << formBytes << " bytes";

  const std::string text = UserStorage::CurrentServerDataText();
  NewDevice();
  ASSERT_EQ(Init(), std::nullopt);
  EXPECT_EQ(UserStorage::CurrentServerDataText(), text);
  EXPECT_EQ(UserStorage::GetClearedStageTotal(), stages);
}

TEST_F(UserDataSync, ASaveTheServerRefusesIsReportedAndTheDeviceKeepsItsCopy) {
  ASSERT_EQ(Init(), std::nullopt);
  UserStorage::SetRawStageData(1, 1, "1|0|3|7|1|0");
  // Set after Init, because Init's own fetch goes to the same endpoint and would meet the refusal
  // first.
  backend->server->InjectFaultAt(GameService::API_EP_SYNC_DATA, backend::Fault::Refused, 4, 413);
  WaitForSave();
  EXPECT_TRUE(LogContains("[UserStorage] LazySave:: the server did not take the save of version"));
  EXPECT_EQ(UserStorage::GetRawStageData(1, 1), "1|0|3|7|1|0");
  EXPECT_EQ(EncryptedPlayerPrefs::GetStringArray("_US.RawSD.IDS"), std::vector<std::string>{"1.1"});
}

// A change made just before the run ended (its save scheduled, never sent) is
// uploaded at the next start, not only with the next change.
TEST_F(UserDataSync, AChangeTheServerNeverHadIsUploadedAtTheNextStart) {
  ASSERT_EQ(Init(), std::nullopt);
  UserStorage::AddMyCat(4);
  WaitForSave();
  UserStorage::SetCatIdShowedProfile(4);  // a profile edit, then the run ends before its save
  const std::string edited = UserStorage::CurrentServerDataText();
  const int version = EncryptedPlayerPrefs::GetInt("_US.PDV", 0);
  // The edit has raised the local version at once, before any upload. This gap tells the next
  // start that something is still to be sent.
  ASSERT_GT(version, backend->server->PlayerState("p-device").value()["syncDv"].get<int>());

  UserStorageSync::Reset();  // the next run
  // Drops the values held in memory, so that what Init compares and uploads comes from the
  // preferences, as after a real restart.
  UserStorage::KeepLocalCopy();
  ASSERT_EQ(Init(), std::nullopt);
  EXPECT_TRUE(UserStorageSync::isWaiting) << "a save is on its way without a further change";
  WaitForSave();
  EXPECT_EQ(backend->server->PlayerState("p-device").value()["syncDv"], version);
  EXPECT_EQ(ServerDocument()["ud"], UserStorage::CurrentServerData()["ud"]);
  EXPECT_EQ(UserStorage::CurrentServerDataText(), edited);

  // A start with nothing new sends nothing.
  const int syncs = backend->server->RequestCount(GameService::API_EP_SYNC_DATA);
  UserStorageSync::Reset();
  ASSERT_EQ(Init(), std::nullopt);
  EXPECT_FALSE(UserStorageSync::isWaiting);
  EXPECT_EQ(backend->server->RequestCount(GameService::API_EP_SYNC_DATA), syncs + 1) << "the fetch alone";
}

}  // namespace
