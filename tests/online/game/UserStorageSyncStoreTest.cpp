/*
 * Checks how UserStorageSyncStore wipes, hides and lists a player's saved data, and then that the
 * host installed by GameOnline reports the game's live values. Progress and flags live in the
 * encrypted preferences, while the account token goes to a separate SecretStore. The tests write
 * through the game's own storage calls and read back through the store or the host.
 */
#include "online/game/UserStorageSyncStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "framework/storage/EncryptedPlayerPrefs.h"
#include "online/service/SecretStore.h"
#include "platform/engine/PlayerPrefs.h"
#include "shell/storage/StorageKeys.h"
#include "shell/storage/UserStorage.h"
#include "tests/support/EngineFixture.h"

using Korvi::EncryptedPlayerPrefs;

namespace {

// The store is built on the secrets object, so secrets is created first and, being declared first,
// destroyed last.
class UserStorageSyncStoreTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    secrets = std::make_unique<SecretStore>(dataDir + "/secure");
    store = std::make_unique<UserStorageSyncStore>(*secrets);
  }
  std::unique_ptr<SecretStore> secrets;
  std::unique_ptr<UserStorageSyncStore> store;
};

TEST_F(UserStorageSyncStoreTest, AccountChangeWipesProgressButKeepsTheRunAndAccountFlags) {
  // These four entries must survive the wipe; the stage, level and PDV written after them must
  // not.
  EncryptedPlayerPrefs::SetInt(StorageKeys::PassLogin, 1);
  EncryptedPlayerPrefs::SetInt(StorageKeys::FirstLaunch, 1);
  EncryptedPlayerPrefs::SetString(StorageKeys::LastUserId, "player-7");
  EncryptedPlayerPrefs::SetBool(StorageKeys::IsAgreementShow, true);
  UserStorage::SetCurLevelID(5);
  UserStorage::SetRawStageData(5, 1, "1|0|3|4|1|0");
  store->SetPDV(9);

  store->WipeForAccountChange();

  EXPECT_EQ(EncryptedPlayerPrefs::GetInt(StorageKeys::PassLogin, 0), 1);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt(StorageKeys::FirstLaunch, 0), 1);
  EXPECT_EQ(EncryptedPlayerPrefs::GetString(StorageKeys::LastUserId, ""), "player-7");
  EXPECT_TRUE(EncryptedPlayerPrefs::GetBool(StorageKeys::IsAgreementShow, false));
  // With its entry wiped, the level reads as the starting level 1.
  EXPECT_EQ(UserStorage::CurLevelID(), 1);
  EXPECT_FALSE(UserStorage::HasRawStageData(5, 1));
  EXPECT_EQ(store->PDV(), 0);
}

TEST_F(UserStorageSyncStoreTest, TheAccountTokenIsKeptOutOfThePreferenceStore) {
  store->SetStoredToken("secret-token-123");
  EXPECT_EQ(store->StoredToken(), "secret-token-123");
  // The search below reads the file on disk, so the preferences have to be written out first.
  ASSERT_TRUE(engine::PlayerPrefs::Save());
  std::ifstream file(engine::PlayerPrefs::filePath(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // An unreadable or empty file would let the search pass without proving anything.
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find("secret-token-123"), std::string::npos);
}

TEST_F(UserStorageSyncStoreTest, CurrentDataListsEveryStageWithItsTextInOrder) {
  UserStorage::AddItem(26);
  // Stage 1.2 is written before 1.1 so that the lists show the order of writing, not a sorted one.
  // Entry n of rd belongs to entry n of si.
  UserStorage::SetRawStageData(1, 2, "1|0|2|8|0|0");
  UserStorage::SetRawStageData(1, 1, "1|0|3|5|1|0");
  auto doc = store->CurrentData();
  ASSERT_EQ(doc.size(), 3u);
  // The document keeps its keys in insertion order, so the user data is expected first.
  EXPECT_EQ(doc.begin().key(), "ud");
  EXPECT_EQ(doc["si"], (nlohmann::ordered_json{"1.2", "1.1"}));
  EXPECT_EQ(doc["rd"], (nlohmann::ordered_json{"1|0|2|8|0|0", "1|0|3|5|1|0"}));
  EXPECT_EQ(doc["ud"]["itemIds"], nlohmann::ordered_json{26});
}

}  // namespace

#include "online/auth/AuthService.h"
#include "online/game/GameOnline.h"
#include "online/game/GameOnlineHost.h"
#include "shell/data/GameData.h"
#include "shell/run/GlobalData.h"

namespace {

class GameOnlineTest : public EngineTest {};

TEST_F(GameOnlineTest, TheInstalledHostReportsTheGamesBalancesCoinsAndPlayer) {
  GameOnline::Install("1.2.3");
  // Nobody signs in here, so the id the host reports comes from this stored value.
  Korvi::EncryptedPlayerPrefs::SetString(AuthService::LAST_USER_ID, "player-9");
  GameData::instance().SetCoin(120, true);
  GameData::instance().SetLife(4, -1);
  UserStorage::SetTotalStar(33);
  Balances b = GameService::host().CurrentBalances();
  EXPECT_EQ(b.coin, 120);
  EXPECT_EQ(b.life, 4);
  EXPECT_EQ(b.tstr, 33);
  EXPECT_EQ(GameService::host().PlayerId(), "player-9");
  GlobalData::IncrSearchedCoin(4);
  GlobalData::IncrRewardCoin(7);
  EXPECT_EQ(GameService::host().SearchedCoin(), 4);
  EXPECT_EQ(GameService::host().RewardCoin(), 7);
  // The gained coins are global counters, so they are cleared for later tests.
  GlobalData::ResetGainedCoinInGame();
  EXPECT_EQ(GameService::host().AppVersion(), "1.2.3");
  // The host and the save hook are shared by the whole program; putting the defaults back keeps
  // later tests off this game's host.
  GameService::Install(std::make_shared<DesktopOnlineHost>(), std::make_shared<NoServerRecords>(), nullptr, nullptr);
  UserStorage::SetSaveHook(nullptr);
}

}  // namespace
