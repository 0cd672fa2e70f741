/*
 * Drives AuthService against scripted account and games services, checking both what a call throws
 * and which events it raises. A test sets a ReplyScript, starts a task, steps frames until it
 * ends, then reads GetResult, where failures surface. The listener added in SetUp collects every
 * sign-in event as a pair of success flag and error text. Init has to come before any sign-in. The
 * player id is looked at in two places that can differ: the id AuthService keeps in memory and the
 * one stored under LAST_USER_ID.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/storage/EncryptedPlayerPrefs.h"
#include "online/auth/AuthOnlineHost.h"
#include "online/auth/AuthService.h"
#include "platform/sdk/AccountService.h"
#include "platform/sdk/GamesService.h"
#include "tests/support/EngineFixture.h"

using engine::ReplyOutcome;
using engine::ReplyScript;

namespace {

class AuthServiceTest : public EngineTest {
 protected:
  // The base set-up runs first because it prepares the engine and data folder. The two services
  // are singletons shared by all tests, so they are put back to a known state each time.
  void SetUp() override {
    EngineTest::SetUp();
    engine::GamesService::Instance().Reset();
    engine::AccountService::DefaultInstance().Reload();
    AuthService::waitTimeoutSeconds = 30.0;
    AuthService::SetDependencyCheck(nullptr);
    AuthService::SetAccountExistPrompt(nullptr);
    AuthService::onSignedIn().AddListener(Korvi::Callback<bool, std::string>::Anonymous(
        [this](bool ok, std::string error) { signedInEvents.emplace_back(ok, error); }));
  }
  // Workers are joined before held replies are dropped; in the other order a running worker could
  // still queue a reply after the drop.
  void TearDown() override {
    engine::ReplyDispatcher::JoinWorkers();
    engine::ReplyDispatcher::DropHeld();
    // Prompts installed by tests capture locals by reference, so none may stay behind once the
    // test body has returned.
    AuthService::SetAccountExistPrompt(nullptr);
    EngineTest::TearDown();
  }

  engine::AccountService& accounts() { return engine::AccountService::DefaultInstance(); }
  engine::GamesService& games() { return engine::GamesService::Instance(); }

  // Steps at most maxFrames frames and leaves the result unread, so a test that expects a failure
  // can call GetResult itself. A failed ASSERT here ends only this helper, not the calling test.
  template <class T>
  void Finish(engine::Task<T>& task, int maxFrames = 240) {
    // Worker answers are queued for the next frame once their thread has run.
    for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) {
      engine::ReplyDispatcher::JoinWorkers();
      StepFrames(1);
    }
    ASSERT_TRUE(task.IsCompleted());
  }
  // GetResult rethrows the task's failure, so an operation that should succeed fails the test if
  // it throws.
  void Run(engine::Task<> task) {
    Finish(task);
    task.GetResult();
  }
  // Clears the guest's own event, so later counts cover only what the test itself triggers.
  void InitAndSignInGuest() {
    Run(AuthService::Init());
    Run(AuthService::SignIn());
    signedInEvents.clear();
  }
  // A second games-service player already owns an account: sign that player in
  // once, then start again as a guest.
  std::string MakeAccountOwnedByGamesPlayer() {
    Run(AuthService::Init());
    Run(AuthService::SignIn());
    // Nobody owns the games credential yet, so this links it to the new guest and keeps that
    // guest's id, which becomes the owner's.
    Run(AuthService::SignInWithGameService(false, nullptr));
    std::string owner = *AuthService::playerId();
    // Without this sign-out the next SignIn would adopt the account already signed in instead of
    // making a new guest.
    accounts().SignOut();
    Run(AuthService::SignIn());
    signedInEvents.clear();
    return owner;
  }
  // Reads the stored id, not the one in memory; a missing key gives an empty string.
  static std::string LastUserId() { return Korvi::EncryptedPlayerPrefs::GetString(AuthService::LAST_USER_ID, ""); }

  std::vector<std::pair<bool, std::string>> signedInEvents;
};

TEST_F(AuthServiceTest, FirstLaunchSignsInAsGuestAndStoresTheId) {
  Run(AuthService::Init());
  EXPECT_TRUE(AuthService::isInitialized());
  // Init alone signs nobody in; the id and the event come from SignIn.
  EXPECT_FALSE(AuthService::signedIn());
  Run(AuthService::SignIn());
  EXPECT_TRUE(AuthService::signedIn());
  EXPECT_TRUE(AuthService::isGuest());
  ASSERT_TRUE(AuthService::playerId());
  EXPECT_EQ(LastUserId(), *AuthService::playerId());
  EXPECT_EQ(AuthService::playerName(), AuthService::playerId());  // a guest has no name
  ASSERT_EQ(signedInEvents.size(), 1u);
  EXPECT_EQ(signedInEvents[0], std::make_pair(true, std::string()));
}

TEST_F(AuthServiceTest, LaterLaunchAdoptsTheStoredAccountWithoutARequest) {
  InitAndSignInGuest();
  std::string first = *AuthService::playerId();
  RestartEngine();
  accounts().Reload();
  // The restart drops the listener from SetUp, so it is added again; were both alive, the count of
  // one event below would not hold.
  AuthService::onSignedIn().AddListener(Korvi::Callback<bool, std::string>::Anonymous(
      [this](bool ok, std::string e) { signedInEvents.emplace_back(ok, e); }));
  Run(AuthService::Init());
  Run(AuthService::SignIn());
  // The account survives the restart, so SignIn finds it and asks the service for nothing, yet
  // still raises its event.
  EXPECT_EQ(accounts().requests, 0);
  EXPECT_EQ(AuthService::playerId(), first);
  EXPECT_EQ(LastUserId(), first);
  EXPECT_EQ(signedInEvents.size(), 1u);
}

TEST_F(AuthServiceTest, GuestSignInFailuresReachTheCallerAndChangeNothing) {
  struct Case {
    const char* name;
    ReplyScript script;
    bool canceled;
  };
  for (const Case& c : {Case{"fails", ReplyScript::Fail(), false}, Case{"cancelled", ReplyScript::Cancel(), true},
                        Case{"late failure", ReplyScript::Late(3, ReplyOutcome::Fail), false}}) {
    SCOPED_TRACE(c.name);
    AuthService::ResetState();
    accounts().Reload();
    Run(AuthService::Init());
    // Set after Reload and Init, so the script meets only the guest request.
    accounts().anonymousScript = c.script;
    auto task = AuthService::SignInGuest();
    Finish(task);
    // A cancelled request keeps its own exception type, while a refusal, at once or late, arrives
    // as AuthServiceError.
    if (c.canceled)
      EXPECT_THROW(task.GetResult(), engine::OperationCanceledException);
    else
      EXPECT_THROW(task.GetResult(), AuthServiceError);
    EXPECT_FALSE(AuthService::playerId());
    EXPECT_EQ(LastUserId(), "");
  }
  EXPECT_TRUE(signedInEvents.empty());
}

TEST_F(AuthServiceTest, GuestSignInBeforeInitFails) {
  // The call still returns a task; the refusal shows only when the result is read.
  auto task = AuthService::SignInGuest();
  Finish(task);
  EXPECT_THROW(task.GetResult(), AuthServiceError);
}

TEST_F(AuthServiceTest, NoWaitOutlastsItsTimeOut) {
  // Each service in turn never answers: the operation fails with a time-out
  // instead of hanging the title flow.
  AuthService::waitTimeoutSeconds = 2.0;
  bool ready = false;
  AuthService::SetDependencyCheck([&] { return ready; });
  auto init = AuthService::Init();
  // 2.5 seconds of frames pass the 2.0 second limit set above, so the task must have ended by
  // itself.
  StepSeconds(2.5);
  ASSERT_TRUE(init.IsCompleted());
  EXPECT_THROW(init.GetResult(), AuthTimeoutError);
  // A timed-out Init can be repeated: once the check answers true, the second call succeeds, and
  // the sign-ins below depend on it.
  ready = true;
  Run(AuthService::Init());

  accounts().anonymousScript = ReplyScript::Never();
  auto guest = AuthService::SignInGuest();
  StepSeconds(2.5);
  ASSERT_TRUE(guest.IsCompleted());
  EXPECT_THROW(guest.GetResult(), AuthTimeoutError);

  games().authenticateScript = ReplyScript::Never();
  auto gs = AuthService::SignInWithGameService(true, nullptr);
  StepSeconds(2.5);
  ASSERT_TRUE(gs.IsCompleted());
  EXPECT_THROW(gs.GetResult(), AuthTimeoutError);
  EXPECT_TRUE(signedInEvents.empty());
}

TEST_F(AuthServiceTest, LinkingAnUnusedCredentialKeepsTheGuestIdAndEndsGuestState) {
  InitAndSignInGuest();
  std::string guest = *AuthService::playerId();
  int prompts = 0;
  // This prompt never answers, so if linking did open it, the task would also be left waiting.
  AuthService::SetAccountExistPrompt([&](std::function<void(bool)>) { ++prompts; });
  Run(AuthService::SignInDeviceGameService(true, nullptr));
  EXPECT_EQ(AuthService::playerId(), guest);
  EXPECT_FALSE(AuthService::isGuest());
  EXPECT_EQ(AuthService::playerName(), games().playerName());
  EXPECT_EQ(prompts, 0);
  ASSERT_EQ(signedInEvents.size(), 1u);
  EXPECT_TRUE(signedInEvents[0].first);
  EXPECT_FALSE(LogContains("gsc-"));  // no authorisation code in the log
}

TEST_F(AuthServiceTest, CredentialOfAnotherAccountFollowsThePlayersAnswer) {
  struct Case {
    const char* name;
    bool check;
    std::optional<bool> answer;  // none: no popup expected
    bool switched;
  };
  for (const Case& c : {Case{"confirm", true, true, true}, Case{"decline", true, false, false},
                        Case{"no check", false, std::nullopt, true}}) {
    SCOPED_TRACE(c.name);
    AuthService::ResetState();
    engine::GamesService::Instance().Reset();
    // Removed before Reload so that the games player does not still own the account made in the
    // case before.
    std::remove((dataDir + "/account_service.json").c_str());
    accounts().Reload();
    // ResetState drops earlier listeners, so each case adds its own; each then expects exactly one
    // event.
    AuthService::onSignedIn().AddListener(Korvi::Callback<bool, std::string>::Anonymous(
        [this](bool ok, std::string e) { signedInEvents.emplace_back(ok, e); }));
    std::string owner = MakeAccountOwnedByGamesPlayer();
    std::string guest = *AuthService::playerId();
    ASSERT_NE(owner, guest);

    int prompts = 0;
    std::function<void(bool)> pendingAnswer;
    // Keeps the answer callback instead of calling it, so the test can see the task waiting before
    // it replies.
    AuthService::SetAccountExistPrompt([&](std::function<void(bool)> answer) {
      ++prompts;
      pendingAnswer = std::move(answer);
    });
    int canceled = 0;
    int accessBefore = games().accessCalls;
    auto task = AuthService::SignInWithGameService(c.check, [&] { ++canceled; });
    StepFrames(3);
    if (c.answer) {
      ASSERT_EQ(prompts, 1);
      EXPECT_FALSE(task.IsCompleted());  // waits for the player
      pendingAnswer(*c.answer);
    } else {
      EXPECT_EQ(prompts, 0);
    }
    Finish(task);
    task.GetResult();
    ASSERT_EQ(signedInEvents.size(), 1u);
    if (c.switched) {
      EXPECT_EQ(signedInEvents[0], std::make_pair(true, std::string()));
      EXPECT_EQ(AuthService::playerId(), owner);
      EXPECT_EQ(LastUserId(), owner);
      // A switch asks for two access codes: one for the link that is refused because the account
      // exists, then another, with a forced refresh, for signing in to the owner's account.
      EXPECT_EQ(games().accessCalls - accessBefore, 2);
      EXPECT_TRUE(games().lastForceRefresh);
      EXPECT_EQ(canceled, 0);
    } else {
      // Declining is not an error: the task ends without throwing, the event carries false with an
      // empty text, the cancel callback runs once and the guest stays signed in.
      EXPECT_EQ(signedInEvents[0], std::make_pair(false, std::string()));
      EXPECT_EQ(AuthService::playerId(), guest);
      EXPECT_EQ(LastUserId(), guest);
      EXPECT_EQ(canceled, 1);
    }
    signedInEvents.clear();
  }
}

TEST_F(AuthServiceTest, FailedSwitchDropsTheKeptAccountButNotTheServiceUser) {
  MakeAccountOwnedByGamesPlayer();
  // Only the sign-in to the owner's account uses this script. The link attempt before it still
  // finds the credential taken, so the failure comes in the middle of the switch.
  accounts().credentialScript = ReplyScript::Fail();
  Run(AuthService::SignInWithGameService(false, nullptr));
  ASSERT_EQ(signedInEvents.size(), 1u);
  // Run did not throw, so a failed switch is reported through the event alone. The kept id is gone
  // although the service still has a user: signedIn being true does not promise a playerId.
  EXPECT_FALSE(signedInEvents[0].first);
  EXPECT_FALSE(AuthService::playerId());
  EXPECT_TRUE(AuthService::signedIn());
}

TEST_F(AuthServiceTest, GamesServiceRefusalsFailTheOperationWithoutEvents) {
  struct Case {
    const char* name;
    ReplyScript authenticate;
    ReplyScript access;
  };
  for (const Case& c : {Case{"authentication refused", ReplyScript::Fail(), ReplyScript::Succeed()},
                        Case{"authentication cancelled", ReplyScript::Cancel(), ReplyScript::Succeed()},
                        Case{"no code", ReplyScript::Succeed(), ReplyScript::Fail()}}) {
    SCOPED_TRACE(c.name);
    // Takes back the scripts of the previous case before the next guest sign-in.
    games().Reset();
    InitAndSignInGuest();
    std::string guest = *AuthService::playerId();
    games().authenticateScript = c.authenticate;
    games().accessScript = c.access;
    int canceled = 0;
    auto task = AuthService::SignInWithGameService(true, [&] { ++canceled; });
    Finish(task);
    EXPECT_THROW(task.GetResult(), AuthServiceError);
    EXPECT_TRUE(signedInEvents.empty());
    // The cancel callback belongs to the player's declined popup. An authentication cancelled by
    // the service does not call it and surfaces as AuthServiceError.
    EXPECT_EQ(canceled, 0);
    EXPECT_EQ(AuthService::playerId(), guest);
  }
}

TEST_F(AuthServiceTest, AnswersFromAWorkerThreadAreTakenOnTheMainThread) {
  Run(AuthService::Init());
  accounts().anonymousScript = ReplyScript::FromWorker();
  games().authenticateScript = ReplyScript::FromWorker();
  games().accessScript = ReplyScript::FromWorker();
  accounts().linkScript = ReplyScript::FromWorker();
  Run(AuthService::SignIn());
  EXPECT_TRUE(AuthService::isGuest());
  Run(AuthService::SignInWithGameService(true, nullptr));
  EXPECT_FALSE(AuthService::isGuest());
  // The events were not cleared here: the first is the guest sign-in, the second the link.
  ASSERT_EQ(signedInEvents.size(), 2u);
  EXPECT_TRUE(signedInEvents[1].first);
}

TEST_F(AuthServiceTest, SignOutKeepsThePlayerIdUntilTheNextSignIn) {
  InitAndSignInGuest();
  std::string id = *AuthService::playerId();
  int signedOut = 0;
  AuthService::onSignedOut().AddListener(Korvi::Callback<>::Anonymous([&] { ++signedOut; }));
  Run(AuthService::SignOut());
  EXPECT_FALSE(AuthService::signedIn());
  // The id outlives the sign-out, so code that asks whether a player is signed in must use
  // signedIn, not playerId.
  EXPECT_EQ(AuthService::playerId(), id);
  EXPECT_EQ(signedOut, 1);
}

TEST_F(AuthServiceTest, DeleteAccountForgetsTheKeptAccount) {
  InitAndSignInGuest();
  Run(AuthService::DeleteAccount());
  // Unlike a sign-out, deletion also clears the id in memory; only the stored copy remains.
  EXPECT_FALSE(AuthService::playerId());
  EXPECT_FALSE(AuthService::signedIn());
  EXPECT_FALSE(LastUserId().empty());  // the key is never deleted
}

TEST_F(AuthServiceTest, PlayerNameTakesTheLastOtherProviderNameThenTheAccountName) {
  InitAndSignInGuest();
  Run(AuthService::SignInWithGameService(false, nullptr));
  // The linked games provider now supplies the name, where a plain guest would show the id.
  EXPECT_EQ(AuthService::playerName(), "Local Player");
  auto ids = AuthService::identities();
  ASSERT_TRUE(ids);
  EXPECT_NE(ids->find(std::string(engine::AccountService::GamesProviderId) + " : "), std::string::npos);
}

TEST_F(AuthServiceTest, OnlineHostReportsTheSignedInPlayer) {
  AuthOnlineHost host;
  // With nobody signed in the host gives an empty string, not an empty optional.
  EXPECT_EQ(host.PlayerId(), "");
  InitAndSignInGuest();
  EXPECT_EQ(host.PlayerId(), *AuthService::playerId());
}

}  // namespace
