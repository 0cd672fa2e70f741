// The backend forgets the player (restarted on an empty data folder) while
// the device holds their progress: the title reports the expired session
// once, its retry signs in with a new token instead of the refused one, and
// the device's progress is neither wiped then nor at the next launch: it is
// uploaded to the new account. A damaged account file on the device comes
// to the same end.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/screens/common/PanelError.h"
#include "game/screens/title/PanelLogin.h"
#include "game/screens/title/PanelWarnGuest.h"
#include "online/sync/UserStorageSync.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "tests/app/FlowTestSupport.h"

namespace {

using Korvi::PopupType;

class AccountLossFlowTest : public flowtest::FlowTest {
 public:
  PanelError* Error() { return dynamic_cast<PanelError*>(Manager()->GetOpeningPopup(PopupType::vask_Error)); }

  /// A player in the lobby with a cleared stage and the music off, both on the backend.
  void PlayerWithProgress() {
    SignedInBefore();
    EnterLobby();
    TableStage::instance()->SetStageClear(1, 1, 3, 10, Korvi::GameClearResult::perfect);
    UserStorage::SetBgm(false);
    ASSERT_TRUE(Pump([this] { return BackendSyncVersion() > 0 && !UserStorageSync::isWaiting; }));
  }
  int BackendSyncVersion() const {
    const auto state = server->PlayerState(AuthService::playerId().value_or(""));
    return state ? state->value("syncDv", 0) : 0;
  }
  static bool ProgressKept() {
    return TableStage::instance()->IsCleared(1, 1) && TableStage::instance()->GetStarNum(1, 1) == 3 &&
           !UserStorage::Bgm();
  }
  /// Through the login popup as a guest, and past the guest notice, into the lobby.
  void ToLobbyAsAGuest() {
    for (int tries = 0; tries < 10 && !InLobby(); ++tries) {
      ASSERT_TRUE(Pump([] { return InLobby() || IsOpen(PopupType::vask_Login) || IsOpen(PopupType::vask_WarnGuest); },
                       6000));
      StepSeconds(1);  // fully open
      if (auto* login = dynamic_cast<PanelLogin*>(Manager()->GetOpeningPopup(PopupType::vask_Login)))
        Tap(login->btnGuest.get());
      else if (auto* warn = dynamic_cast<PanelWarnGuest*>(Manager()->GetOpeningPopup(PopupType::vask_WarnGuest)))
        Tap(warn->btnClose.get());
    }
    ASSERT_TRUE(InLobby());
  }
  /// The backend's copy holds the device's cleared stage.
  bool BackendHoldsTheClear() const {
    const auto state = server->PlayerState(AuthService::playerId().value_or(""));
    return state && state->value("syncDv", 0) > 0 && state->value("syncDoc", "").find("1.1") != std::string::npos;
  }
};

TEST_F(AccountLossFlowTest, ABackendThatLostTheAccountGetsTheDevicesProgressAndTheSessionRecovers) {
  ASSERT_NO_FATAL_FAILURE(PlayerWithProgress());
  const std::string token = GameService::token().value_or("");

  // The backend starts again with nothing: the old token is unknown to it.
  server->Stop();
  server = online_test::StartBackend(dataDir + "/backend-empty");
  PointClientAtServer();
  Manager()->ChangeTo(Korvi::SceneType::title);
  ASSERT_TRUE(Pump([this] { return Error() != nullptr; }));
  StepSeconds(1);
  EXPECT_EQ(Error()->state, ResponseState::ACCESS_DENIED);
  SaveFrame("account-lost-expired");
  Tap(Error()->btnClose.get());

  // One OK is enough: the retry signs in anew and reaches the lobby.
  ASSERT_TRUE(Pump([this] { return InLobby() || Error() != nullptr; }, 6000));
  ASSERT_TRUE(InLobby()) << "the session expired again after its OK";
  EXPECT_NE(GameService::token().value_or(""), token);
  EXPECT_TRUE(ProgressKept()) << "the device's progress is not wiped for the new token";
  ASSERT_TRUE(Pump([this] { return BackendHoldsTheClear() && !UserStorageSync::isWaiting; }))
      << "the device's copy reaches the new account";

  Relaunch();
  EnterLobby();
  EXPECT_TRUE(ProgressKept()) << "nor at the next launch";
  EXPECT_TRUE(BackendHoldsTheClear());
}

TEST_F(AccountLossFlowTest, ADamagedAccountFileKeepsTheAccountAndTheProgress) {
  ASSERT_NO_FATAL_FAILURE(PlayerWithProgress());
  const std::string player = AuthService::playerId().value_or("");
  const std::pair<const char*, std::string> damages[] = {{"not JSON", "{\"accounts\":[{"},
                                                         {"wrongly typed", R"({"accounts":[5]})"}};
  for (const auto& [name, text] : damages) {
    SCOPED_TRACE(name);
    Relaunch();
    std::ofstream(dataDir + "/account_service.json", std::ios::trunc) << text;
    engine::AccountService::DefaultInstance().Reload();
    EnterLobby();
    EXPECT_EQ(AuthService::playerId().value_or(""), player) << "the account is read from its last good copy";
    EXPECT_TRUE(ProgressKept());
  }
  // Both files lost: a new guest, whose empty account receives the device's progress.
  Relaunch();
  std::filesystem::remove(dataDir + "/account_service.json");
  std::filesystem::remove(dataDir + "/account_service.json.last-good");
  engine::AccountService::DefaultInstance().Reload();
  Startup::LoadFirstScene();
  ASSERT_NO_FATAL_FAILURE(ToLobbyAsAGuest());
  EXPECT_NE(AuthService::playerId().value_or(""), player);
  EXPECT_TRUE(ProgressKept());
  ASSERT_TRUE(Pump([this] { return BackendHoldsTheClear(); }));
}

}  // namespace
