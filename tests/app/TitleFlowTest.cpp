// The title's flow on the local backend: which popup a player meets after the
// status, where every failure leads, deep links, later entries and the play
// button's choice of stage.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/device/EngineUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "game/screens/common/PanelError.h"
#include "game/screens/title/PanelWarnAccountExist.h"
#include "online/auth/AuthService.h"
#include "platform/engine/SystemInfo.h"
#include "platform/sdk/DeepLink.h"
#include "puzzle/tables/TableLevelPack.h"
#include "shell/popup/PopupLayout.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/StorageKeys.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "tests/app/FlowTestSupport.h"

namespace {

using Korvi::EncryptedPlayerPrefs;
using Korvi::PopupType;
using Korvi::SceneType;

// Drives the title scene against the local backend and checks where its flow ends: the lobby, the
// login popup, the guest warning or the error popup. A test first arranges stored flags, a
// scripted sign-in reply or a server fault, then calls Boot and pumps frames until a condition
// holds. What the flow reads on its way must therefore be in place before the pumping starts.
// Request counts and log lines show which steps ran, and links handed to the opener are recorded
// in `opened`.
class TitleFlowTest : public flowtest::FlowTest {
 public:
  void SetUp() override {
    FlowTest::SetUp();
    // The opener keeps a pointer to this fixture, so TearDown has to take it out before the
    // fixture goes. Returning true reports the link as opened without reaching the desktop.
    Korvi::EngineUtil::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    Korvi::EngineUtil::SetUrlOpener(nullptr);
    engine::DeepLink::SetLaunchUrl("");
    FlowTest::TearDown();
  }

  /// A plain closable popup under `type`, for popups whose screens are built elsewhere.
  PopupBase* Stand_in(PopupType type) {
    // The popup becomes a sibling of the input block. It is registered inactive, so when a test
    // finds it open, the flow itself opened it.
    engine::Transform* root = Manager()->popupControl->block->transform()->parent();
    auto* popup = PopupLayout::Create<PopupBase>(root, std::string(Korvi::ToString(type)), 300, 200, false);
    popup->Init(type);
    popup->gameObject()->SetActive(false);
    Manager()->popupControl->Register(type, popup);
    return popup;
  }
  /// Frames until the lobby entry or a popup of the flow stops it.
  bool Settled() {
    // A false result means that none of the four ends was reached in time.
    return Pump([] {
      return InLobby() || IsOpen(PopupType::vask_Error) || IsOpen(PopupType::vask_Login) ||
             IsOpen(PopupType::vask_WarnGuest);
    });
  }
  // Null when the popup found is not a PanelError, so callers wait for the popup to open before
  // they use the result.
  PanelError* Error() { return dynamic_cast<PanelError*>(Manager()->GetOpeningPopup(PopupType::vask_Error)); }
  int Requests(const char* endpoint) { return server->RequestCount(std::string("/api/") + endpoint); }
  // Counts by the text the scene logs, odd spelling included. If the two drift apart, the counts
  // drop to 0.
  int LobbyEntries() const { return CountLogs("[SceneTitle] FlowEnter_LaztEnter:: "); }

  // Links in the order they were opened. A test that installs its own opener leaves this empty.
  std::vector<std::string> opened;
};

struct LoginCase {
  const char* name;
  bool gamesService;  // signed in through the games service before; else a guest
  int passLogin;
  int passGuestCheck;  // as the run has it when the status arrives
  PopupType expected;  // none: straight to the lobby
  // The guest warning moves the flag from 0 to 1; in the other rows it keeps the value it had.
  int guestCheckAfter;
};

class TitleLoginTest : public TitleFlowTest, public ::testing::WithParamInterface<LoginCase> {};

// A guest with passLogin 1 and the guest check at 0 stops at the warning, the flag becomes 1, and
// closing the popup leads to the lobby. The same guest with the check already at 1 goes straight
// in.
TEST_P(TitleLoginTest, TheLoginPopupOrTheGuestWarningByAccountAndFlags) {
  const LoginCase& c = GetParam();
  if (c.gamesService) SignedInBefore();
  EncryptedPlayerPrefs::SetInt(StorageKeys::PassLogin, c.passLogin);
  Boot();
  Stand_in(PopupType::vask_Login);
  Stand_in(PopupType::vask_WarnGuest);
  EncryptedPlayerPrefs::SetInt(StorageKeys::PassGuestCheck, c.passGuestCheck);  // after the splash's reset
  ASSERT_TRUE(Settled());
  // One more second gives a wrong second popup, or a lobby entry behind the popup, the time to
  // show up.
  StepSeconds(1);
  EXPECT_EQ(Top(), c.expected);
  EXPECT_EQ(InLobby(), c.expected == PopupType::none);
  // The default of -1 is neither 0 nor 1, so a missing key fails the check too.
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt(StorageKeys::PassGuestCheck, -1), c.guestCheckAfter);
  if (c.expected != PopupType::none) {
    Manager()->ClosePopupWithoutTween(c.expected);
    EXPECT_TRUE(Pump(&InLobby)) << "its close goes on to the lobby";
  }
  StepSeconds(1);
  // Counted after a further second, so that a flow resumed twice by one close would show as 2.
  EXPECT_EQ(LobbyEntries(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    ByAccount, TitleLoginTest,
    ::testing::Values(LoginCase{"GamesServicePlayer", true, 0, 0, PopupType::none, 0},
                      LoginCase{"GuestWhoNeverPassedTheLoginPopup", false, 0, 0, PopupType::vask_Login, 0},
                      LoginCase{"GuestWhoPassedItFirstEntryOfTheRun", false, 1, 0, PopupType::vask_WarnGuest, 1},
                      LoginCase{"GuestWarnedAlreadyInThisRun", false, 1, 1, PopupType::none, 1}),
    [](const ::testing::TestParamInfo<LoginCase>& info) { return std::string(info.param.name); });

// `arrange` is a plain function pointer, so its lambdas cannot capture; they reach the server
// through the fixture passed in.
struct FailureCase {
  const char* name;
  void (*arrange)(TitleFlowTest&);
  ResponseState expected;  // OK: any error state but OK
};

class TitleFailureTest : public TitleFlowTest, public ::testing::WithParamInterface<FailureCase> {
 public:
  void TearDown() override {
    // The time-out is static and one row shortens it to 2. Without this line the later tests in
    // the process would run with the short wait.
    AuthService::waitTimeoutSeconds = 30;
    engine::ReplyDispatcher::DropHeld();
    TitleFlowTest::TearDown();
  }
};

TEST_P(TitleFailureTest, EveryFailureOfTheSignInShowsTheErrorPopupNeverAHiddenTitle) {
  const FailureCase& c = GetParam();
  c.arrange(*this);
  Boot();
  // Reaching the lobby also ends the wait, so a flow that wrongly gets through fails at the null
  // check below instead of running to the limit.
  ASSERT_TRUE(Pump([] { return IsOpen(PopupType::vask_Error) || InLobby(); }, 6000));
  PanelError* error = Error();
  ASSERT_NE(error, nullptr);
  // OK in the table leaves the exact state open, as for TokenRefused; the next check still rejects
  // OK itself.
  if (c.expected != ResponseState::OK) {
    EXPECT_EQ(error->state, c.expected);
  }
  EXPECT_NE(error->state, ResponseState::OK);
  EXPECT_FALSE(InLobby());
  // A failed sign-in must leave the flag at 0, and -1 would mean it was not stored. After a
  // completed run the next test reads 1.
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt(StorageKeys::FirstLaunch, -1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ByStep, TitleFailureTest,
    ::testing::Values(FailureCase{"NoNetwork", [](TitleFlowTest&) { engine::net::Reachability::SetOverride(false); },
                                  ResponseState::NETWORK_ERROR},
                      FailureCase{"TokenRefused",
                                  [](TitleFlowTest& t) { t.server->InjectFault(backend::Fault::Http500); },
                                  ResponseState::OK},
                      FailureCase{"GuestSignInFails",
                                  [](TitleFlowTest&) {
                                    engine::AccountService::DefaultInstance().anonymousScript =
                                        engine::ReplyScript::Fail();
                                  },
                                  ResponseState::NETWORK_ERROR},
                      FailureCase{"GuestSignInNeverAnswers",
                                  [](TitleFlowTest&) {
                                    engine::AccountService::DefaultInstance().anonymousScript =
                                        engine::ReplyScript::Never();
                                    // No reply will ever end this sign-in, so the time-out must; 2
                                    // instead of 30 keeps the test short.
                                    AuthService::waitTimeoutSeconds = 2;
                                  },
                                  ResponseState::NETWORK_ERROR}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The order of the parts matters: the server is stopped halfway and not started again, so the
// outdated client is shown by opening the error popup directly.
TEST_F(TitleFlowTest, LaterFailuresOfStatusAndSyncShowTheErrorPopupAndAnOutdatedClientCannotPass) {
  SignedInBefore();
  Boot();
  ASSERT_TRUE(Pump(&InLobby));
  StepSeconds(1);
  const int tokens = Requests("token");

  // Injected after the lobby is reached, so the fault meets the later entry's status request and
  // not the first sign-in.
  server->InjectFault(backend::Fault::Http500);
  Manager()->ChangeTo(SceneType::title);
  ASSERT_TRUE(Pump([] { return IsOpen(PopupType::vask_Error); }));
  EXPECT_EQ(Requests("token"), tokens) << "a later entry asks for the status only";
  EXPECT_FALSE(InLobby());
  StepSeconds(1);
  Tap(Error()->btnClose.get());
  ASSERT_TRUE(Pump(&InLobby)) << "the restart runs the whole flow again";
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt(StorageKeys::FirstLaunch, -1), 1);

  // A first synchronisation that fails no longer leaves the title waiting for ever.
  StepSeconds(1);
  server->Stop();
  Title()->FlowEnter();
  ASSERT_TRUE(Pump([] { return IsOpen(PopupType::vask_Error); }));
  EXPECT_NE(Error()->state, ResponseState::OK);
  // Closed without its button, because a tap on that button would restart the flow.
  Manager()->ClosePopupWithoutTween(PopupType::vask_Error);
  StepSeconds(1);

  // For this state the close button behaves differently: above, the same tap restarted the flow
  // and closed the popup.
  Title()->OpenError(ResponseState::UPDATE_CLIENT);
  StepSeconds(1);
  Tap(Error()->btnClose.get());
  StepSeconds(1);
  EXPECT_TRUE(IsOpen(PopupType::vask_Error)) << "the store page opens instead, and the popup stays";
  EXPECT_FALSE(opened.empty());
}

TEST_F(TitleFlowTest, ASecondEntryFetchesTheStatusOnlyAndAnEarlierEntrysLateAnswerIsDropped) {
  // The late answer must stay late rather than time out, however slow the frames run.
  GameServiceSettings settings = GameServiceSettings::Load();
  // The settings are loaded afresh, so the local server's address and certificate must be set
  // again before Configure takes them.
  settings.apiHost = server->BaseUrl();
  settings.extraCaFile = server->CertificateFile();
  // Must stay above the 8000 ms delay injected below, or the late answer becomes an error.
  settings.requestTimeout = std::chrono::milliseconds(30000);
  GameService::Configure(settings);
  SignedInBefore();
  Boot();
  ASSERT_TRUE(Pump(&InLobby));
  StepSeconds(1);
  const int tokens = Requests("token"), statuses = Requests("status");
  // The next entry's status answer comes late; the title is entered again meanwhile.
  // Late by far more than the frames below take on a loaded machine.
  server->InjectFault(backend::Fault::Slow, 1, std::chrono::milliseconds(8000));
  Manager()->ChangeTo(SceneType::title);
  // The title may be entered again only once the first status request is in flight; otherwise
  // there is no late answer to drop.
  ASSERT_TRUE(Pump([] { return GameService::isBusy(); }));
  StepSeconds(1);  // past the cover, still waiting for the answer
  ASSERT_TRUE(GameService::isBusy());
  Manager()->ChangeTo(SceneType::title);
  // Both conditions are needed: the count reaches two more when the second request arrives, while
  // an answer may still be outstanding.
  ASSERT_TRUE(Pump([&] { return Requests("status") >= statuses + 2 && !GameService::isBusy(); }, 40000));
  // Leaves time for a late answer that was not dropped to cause a third lobby entry.
  StepSeconds(2);
  EXPECT_EQ(Requests("token"), tokens) << "later entries only fetch the status";
  EXPECT_EQ(LobbyEntries(), 2) << "the first entry and the last one: the late answer is dropped";
  EXPECT_TRUE(InLobby());
}

// The cases fix how the query is read: of two wallets the last wins, so wallet=a&wallet=b gives b,
// and a pair without a name is passed over, so ?=x&wallet=w2 gives w2.
TEST_F(TitleFlowTest, TheLaunchLinksWalletGoesWithTheTokenRequest) {
  struct Case {
    const char* url;
    const char* wallet;
  } const cases[] = {
      {"", ""},
      {"cushion://open", ""},
      {"cushion://open?from=web", ""},
      {"cushion://open?wallet=w-1&callback=https%3A%2F%2Fvask.games%2Fback", "w-1"},
      {"cushion://open?wallet=a&wallet=b", "b"},
      {"cushion://open?=x&wallet=w2", "w2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    engine::DeepLink::SetLaunchUrl(c.url);
    EXPECT_EQ(SceneTitle::LaunchWallet(), c.wallet);
  }
}

TEST_F(TitleFlowTest, ALaunchLinkOfASignedInPlayerIsSentBackWithTheTokenAndTheLobbyEntryStillRuns) {
  SignedInBefore();
  engine::DeepLink::SetLaunchUrl("cushion://open?wallet=w-1&callback=https%3A%2F%2Fvask.games%2Fback");
  Boot();
  ASSERT_TRUE(Pump([&] { return !opened.empty(); }));
  StepSeconds(1);
  ASSERT_EQ(opened.size(), 1u);
  // rfind with position 0 matches at the start of the string only, so this is a prefix test; the
  // question mark in it shows that a query follows the callback.
  EXPECT_EQ(opened[0].rfind("https://vask.games/back?", 0), 0u) << "the token goes to the allowed callback";
  EXPECT_TRUE(Pump(&InLobby));
  for (const engine::LogEntry& line : logs()) {
    EXPECT_EQ(line.message.find("w-1"), std::string::npos) << "the wallet is never logged";
    if (GameService::token()) {
      EXPECT_EQ(line.message.find(*GameService::token()), std::string::npos);
    }
  }

  // A link arriving later in the run is sent back at once.
  engine::DeepLink::Activate("cushion://open?wallet=w-2&callback=https%3A%2F%2Fwallet.vask.games%2Fx");
  // The short limit is what checks "at once": the link must go out without another title entry.
  ASSERT_TRUE(Pump([&] { return opened.size() == 2; }, 100));
  EXPECT_EQ(opened[1].rfind("https://wallet.vask.games/x?", 0), 0u);
}

TEST_F(TitleFlowTest, ARedirectTheDesktopCannotOpenLeavesOnlyTheCallbacksHostInThePrivateLog) {
  // The program's own way to the desktop, on a machine without its opener.
  Korvi::EngineUtil::SetUrlOpener([](const std::string& url) { return engine::UrlOpener::Open(url); });
  const std::string noTools = dataDir + "/no-tools";
  std::filesystem::create_directories(noTools);
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  // The directory is empty, so the desktop's opener cannot be found through PATH.
  setenv("PATH", noTools.c_str(), 1);
  SignedInBefore();
  engine::DeepLink::SetLaunchUrl("cushion://open?wallet=w-1&callback=https%3A%2F%2Fvask.games%2Fback");
  Boot();
  // The result is kept and asserted after PATH is restored, because a failing ASSERT returns at
  // once and would leave the later tests with the empty PATH.
  const bool tried = Pump([&] { return LogContains("cannot start xdg-open"); });
  setenv("PATH", path.c_str(), 1);
  ASSERT_TRUE(tried);
  EXPECT_TRUE(Pump(&InLobby));
  ASSERT_TRUE(GameService::token());
  EXPECT_TRUE(LogContains("cannot start xdg-open for a link to vask.games"));

  const std::string file = dataDir + "/logs/cushion.log";
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  // Checked first, since a log that could not be read gives an empty text, in which the token
  // would be absent for the wrong reason.
  EXPECT_NE(text.str().find("vask.games"), std::string::npos);
  EXPECT_EQ(text.str().find(*GameService::token()), std::string::npos) << "the token is never logged";
  EXPECT_EQ(text.str().find("token="), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The mask keeps the permission bits; 0600 lets the owner read and write and shuts out group and
  // others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(TitleFlowTest, TheAccountExistsQuestionWaitsForThePlayerAndAnswersNoWhenNobodyCanBeAsked) {
  std::vector<bool> answers;
  // Appending keeps the order and number of the answers, so a question answered twice would show.
  auto question = [&](bool choice) { answers.push_back(choice); };
  PanelWarnAccountExist::Prompt(question);
  EXPECT_EQ(answers, std::vector<bool>{false}) << "no lobby yet";
  SignedInBefore();
  Boot();
  ASSERT_TRUE(Pump(&InLobby));
  StepSeconds(1);
  PanelWarnAccountExist::Prompt(question);
  StepSeconds(1);
  auto* warning = dynamic_cast<PanelWarnAccountExist*>(Manager()->GetOpeningPopup(PopupType::vask_WarnAccountExist));
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(answers.size(), 1u) << "the answer waits for the player";
  PanelWarnAccountExist::Prompt(question);
  EXPECT_EQ(answers, (std::vector<bool>{false, false})) << "a second question while it is up hears no at once";
  // The tap answers the question that opened the popup; the one refused meanwhile gets no second
  // answer.
  Tap(warning->btnOk.get());
  StepSeconds(1);
  EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
}

}  // namespace
