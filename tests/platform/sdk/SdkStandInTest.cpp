/*
 * Exercises the account, games, analytics and deep link services together with the dispatcher that
 * times scripted replies. Tests call a service, catch its answer in a local through a callback,
 * and step frames when the script delays it. Codes from the games service become credentials for
 * the account service, which is where the two meet. Account tests also damage or block the stored
 * file and reload it, to check what survives on disk and not only in memory. The services are
 * shared instances, so the fixture returns them to a starting state before a test and settles open
 * replies after it.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/AccountService.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/DeepLink.h"
#include "platform/sdk/GamesService.h"
#include "platform/sdk/Reply.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class SdkTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GamesService::Instance().Reset();
    AccountService::DefaultInstance().Reload();
    AnalyticsSdk::Primary().Reset();
    DeepLink::Reset();
  }
  void TearDown() override {
    // Callbacks here write to locals of the test body, which are gone by now. Workers are joined
    // and held replies dropped so that none of them runs later.
    ReplyDispatcher::JoinWorkers();
    ReplyDispatcher::DropHeld();
    DeepLink::Reset();
    EngineTest::TearDown();
  }
  AccountService& accounts() { return AccountService::DefaultInstance(); }
  GamesService& games() { return GamesService::Instance(); }
  // Needs a script that answers within the call: the callback writes to a local, which is gone
  // once this returns. An empty result means that no code was given.
  std::string Code(bool force = false) {
    std::string code;
    games().RequestServerSideAccess(force, [&](std::string c) { code = c; });
    return code;
  }
};

TEST_F(SdkTest, RepliesArriveByTheirScript) {
  struct Case {
    const char* name;
    ReplyScript script;
    int framesUntilAnswer;  // -1: never
  };
  for (const Case& c : {Case{"immediate", ReplyScript::Succeed(), 0}, Case{"late", ReplyScript::Late(3), 3},
                        Case{"never", ReplyScript::Never(), -1}, Case{"worker", ReplyScript::FromWorker(), 1}}) {
    SCOPED_TRACE(c.name);
    bool answered = false;
    std::thread::id answeredOn;
    ReplyDispatcher::Deliver(c.script, [&] {
      answered = true;
      answeredOn = std::this_thread::get_id();
    });
    // A worker's reply is queued for the main thread, so joining first makes it ready for the very
    // next frame; without the wait the frame count would depend on thread timing.
    ReplyDispatcher::JoinWorkers();
    int frames = 0;
    while (!answered && frames < 10) {
      StepFrames(1);
      ++frames;
    }
    if (c.framesUntilAnswer < 0) {
      EXPECT_FALSE(answered);
      // A reply that never comes is held, not lost: releasing it runs the callback here, on the
      // calling thread.
      ReplyDispatcher::ReleaseHeld();
      EXPECT_TRUE(answered);
    } else {
      EXPECT_TRUE(answered);
      EXPECT_EQ(frames, c.framesUntilAnswer);
    }
    EXPECT_EQ(answeredOn, std::this_thread::get_id());  // always the main thread
  }
}

TEST_F(SdkTest, AccountsAndTheCurrentUserSurviveARestart) {
  std::string uid;
  accounts().SignInAnonymously([&](AccountResult r) { uid = r.user->userId; });
  ASSERT_FALSE(uid.empty());
  RestartEngine();
  accounts().Reload();
  ASSERT_TRUE(accounts().currentUser());
  EXPECT_EQ(accounts().currentUser()->userId, uid);
  EXPECT_TRUE(accounts().currentUser()->isAnonymous);
  // Signing out is stored as well, or the reload below would bring the guest back.
  accounts().SignOut();
  accounts().Reload();
  EXPECT_FALSE(accounts().currentUser());
}

TEST_F(SdkTest, ACorruptAccountFileStartsSignedOut) {
  // Nobody has signed in, so unlike in the next test there is no good copy to fall back on.
  std::ofstream(dataDir + "/account_service.json") << "{not json";
  accounts().Reload();
  EXPECT_FALSE(accounts().currentUser());
}

// A damaged account file must not sign the player out into a new guest: the
// account comes back from the copy of the last good write, and the file is whole again.
TEST_F(SdkTest, ADamagedOrWronglyTypedAccountFileIsReadFromTheLastGoodCopy) {
  const std::string file = dataDir + "/account_service.json";
  std::string uid;
  accounts().SignInAnonymously([&](AccountResult r) { uid = r.user->userId; });
  ASSERT_FALSE(uid.empty());
  // The last two rows are valid JSON with values of the wrong type, so parsing alone doesn't
  // reveal the damage.
  const std::pair<const char*, std::string> damages[] = {
      {"cut short", "{\"accounts\":[{\"uid\""},
      {"empty", ""},
      {"wrongly typed accounts", R"({"accounts":[5]})"},
      {"wrongly typed fields", R"({"accounts":[{"uid":7}],"current":[]})"},
  };
  for (const auto& [name, text] : damages) {
    SCOPED_TRACE(name);
    std::ofstream(file, std::ios::trunc) << text;
    accounts().Reload();
    ASSERT_TRUE(accounts().currentUser());
    EXPECT_EQ(accounts().currentUser()->userId, uid);
    std::ifstream in(file);
    EXPECT_TRUE(nlohmann::json::accept(in)) << "the damaged file is written again from the good copy";
  }
}

TEST_F(SdkTest, AnAccountWriteThatFailsLeavesTheStoredAccountsAsTheyWere) {
  std::string uid;
  accounts().SignInAnonymously([&](AccountResult r) { uid = r.user->userId; });
  // The file cannot be written in full: its temporary name is taken by a folder.
  std::filesystem::create_directory(dataDir + "/account_service.json.tmp");
  // The sign-out can't be stored, so the reload below, once the folder is gone, brings back the
  // guest from before.
  accounts().SignOut();
  std::filesystem::remove(dataDir + "/account_service.json.tmp");
  accounts().Reload();
  ASSERT_TRUE(accounts().currentUser());
  EXPECT_EQ(accounts().currentUser()->userId, uid);
}

TEST_F(SdkTest, CodesAreOneTimeAndOwnedCredentialsCannotBeLinkedTwice) {
  games().Authenticate(nullptr);
  accounts().SignInAnonymously(nullptr);
  std::string code = Code();
  EXPECT_EQ(Code(), code);         // not forced: the same unused code
  std::string fresh = Code(true);  // forced: a new one
  EXPECT_NE(fresh, code);
  AccountResult linked;
  accounts().LinkWithCredential(AccountService::GamesServiceCredential(fresh), [&](AccountResult r) { linked = r; });
  ASSERT_TRUE(linked.user);
  EXPECT_FALSE(linked.user->isAnonymous);
  AccountResult reused;
  accounts().SignInWithCredential(AccountService::GamesServiceCredential(fresh), [&](AccountResult r) { reused = r; });
  EXPECT_FALSE(reused.user);  // a redeemed code is spent

  accounts().SignOut();
  accounts().SignInAnonymously(nullptr);
  AccountResult second;
  // A second guest tries to link the same games player, who already belongs to the first account.
  // The code is forced anew, so the refusal is about the owner and not about a spent code.
  accounts().LinkWithCredential(AccountService::GamesServiceCredential(Code(true)),
                                [&](AccountResult r) { second = r; });
  EXPECT_FALSE(second.user);
  EXPECT_NE(second.error.find("different user"), std::string::npos);
  AccountResult switched;
  // Signing in, unlike linking, accepts an owned credential: it leaves the guest and goes to the
  // account that owns it.
  accounts().SignInWithCredential(AccountService::GamesServiceCredential(Code(true)),
                                  [&](AccountResult r) { switched = r; });
  ASSERT_TRUE(switched.user);
  EXPECT_EQ(switched.user->userId, linked.user->userId);
  EXPECT_EQ(accounts().currentUser()->userId, linked.user->userId);
}

TEST_F(SdkTest, NoCodeBeforeAuthenticationOrWhenScriptedToFail) {
  // The fixture's reset leaves the player unauthenticated, so this asks too early; the second
  // empty code below comes from the script alone.
  EXPECT_EQ(Code(), "");
  games().Authenticate(nullptr);
  games().accessScript = ReplyScript::Fail();
  EXPECT_EQ(Code(), "");
}

TEST_F(SdkTest, AnalyticsRecordsOneJsonLinePerCallFromAnyThread) {
  AnalyticsSdk& sdk = AnalyticsSdk::Primary();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&sdk, t] {
      // The quote and line break have to be escaped for an event to stay on one line, and must
      // come back unchanged when read. Four threads of 25 calls make the 100 events checked below.
      for (int i = 0; i < 25; ++i) sdk.LogEvent("E", {{"t", std::to_string(t)}, {"quote", "a\"b\n"}});
    });
  for (auto& t : threads) t.join();
  auto events = sdk.Events();
  ASSERT_EQ(events.size(), 100u);
  EXPECT_EQ(events[0].second[1].second, "a\"b\n");
}

TEST_F(SdkTest, DeepLinkSocketIsOwnerOnlyAndTakesLinksOfAnyLengthUpToTheLimit) {
  std::vector<std::string> links;
  DeepLink::AddActivated([&](const std::string& url) { links.push_back(url); });
  ASSERT_TRUE(DeepLink::Listen());
  struct stat st {};
  ASSERT_EQ(::stat(DeepLink::socketPath().c_str(), &st), 0);
  // Masks the file type away and compares the nine permission bits: read and write for the owner,
  // nothing for anyone else.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const char* argv[] = {"cushion", "https://a", "CUSHION://open?w=1"};
  EXPECT_EQ(DeepLink::UrlFromArguments(3, const_cast<char**>(argv)), "CUSHION://open?w=1");

  std::string longLink = "cushion://open?wallet=" + std::string(5000, 'w');
  EXPECT_TRUE(DeepLink::HandOff(longLink));
  EXPECT_FALSE(DeepLink::HandOff("cushion://two\nlines"));
  // The prefix adds 17 characters to MaxLinkLength, so the link is just over the limit.
  EXPECT_FALSE(DeepLink::HandOff("cushion://open?x=" + std::string(DeepLink::MaxLinkLength, 'x')));
  for (int i = 0; i < 5 && links.empty(); ++i) StepFrames(1);
  EXPECT_EQ(links, std::vector<std::string>{longLink});

  DeepLink::StopListening();
  EXPECT_FALSE(DeepLink::HandOff("cushion://late"));
  EXPECT_NE(::access(DeepLink::socketPath().c_str(), F_OK), 0);
}

// A launch on a data folder that a running game holds ends, whatever its link
// holds: the running game gets a link it can take, and nothing else starts.
TEST_F(SdkTest, ALaunchWhileAGameRunsOnTheDataFolderEndsWhateverItsLinkHolds) {
  std::vector<std::string> links;
  DeepLink::AddActivated([&](const std::string& url) { links.push_back(url); });
  ASSERT_TRUE(DeepLink::Listen());
  const std::pair<const char*, const char*> launches[] = {
      {"no link", nullptr}, {"a link", "cushion://open?w=1"}, {"a link with a line break", "cushion://open?w=2\nx"}};
  for (const auto& [name, link] : launches) {
    SCOPED_TRACE(name);
    const char* argv[] = {"cushion", link};
    // True means that this launch should end. A link with a line break counts too, though it isn't
    // passed on; the argument count leaves out the null entry when there is no link.
    EXPECT_TRUE(DeepLink::HandOffFromCommandLine(link ? 2 : 1, const_cast<char**>(argv)));
  }
  for (int i = 0; i < 5 && links.empty(); ++i) StepFrames(1);
  EXPECT_EQ(links, std::vector<std::string>{"cushion://open?w=1"});
  EXPECT_TRUE(DeepLink::AnotherGameRuns()) << "the running game's lock stands";

  DeepLink::StopListening();
  EXPECT_FALSE(DeepLink::AnotherGameRuns()) << "a game that ended lets go of the folder";
}

TEST_F(SdkTest, AnOverLongLinkFromARawClientIsDropped) {
  std::vector<std::string> links;
  DeepLink::AddActivated([&](const std::string& url) { links.push_back(url); });
  ASSERT_TRUE(DeepLink::Listen());
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, DeepLink::socketPath().c_str(), sizeof addr.sun_path - 1);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  std::string flood(DeepLink::MaxLinkLength + 100, 'z');
  // Goes straight to the socket, past the checks in HandOff, so the listener has to enforce the
  // limit itself. MSG_NOSIGNAL turns a closed peer into an error return instead of a signal that
  // would end the process.
  ASSERT_GT(::send(fd, flood.data(), flood.size(), MSG_NOSIGNAL), 0);
  ::close(fd);
  StepFrames(3);
  EXPECT_TRUE(links.empty());
  EXPECT_TRUE(LogContains("over-long"));
}

TEST_F(SdkTest, GamesServiceKeepsAchievementsScoresAndProfilesOfTheLocalPlayer) {
  games().DefineAchievement("a1");
  games().DefineLeaderboard("lb");
  games().AddUser({"u-1", "One", nullptr, true});
  bool ok = true;
  games().ReportProgress("a1", 40, [&](bool r) { ok = r; });
  EXPECT_FALSE(ok);  // not authenticated yet
  games().Authenticate(nullptr);

  struct Report {
    const char* id;
    double percent;
    bool ok;
    double after;
    bool completed;
  };
  // Progress only moves up and stops at 100: after 40, a report of 20 succeeds but leaves 40, and
  // 150 is stored as 100 and completes. An unknown id fails and adds no entry.
  for (const Report& r : {Report{"a1", 40, true, 40, false}, Report{"a1", 20, true, 40, false},
                          Report{"nope", 10, false, 40, false}, Report{"a1", 150, true, 100, true}}) {
    SCOPED_TRACE(r.id + std::string(" ") + std::to_string(r.percent));
    games().ReportProgress(r.id, r.percent, [&](bool res) { ok = res; });
    EXPECT_EQ(ok, r.ok);
    std::vector<AchievementProgress> list;
    games().LoadAchievements([&](std::vector<AchievementProgress> l) { list = l; });
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].percentCompleted, r.after);
    EXPECT_EQ(list[0].completed, r.completed);
  }

  games().PostScore("lb", "u-1", 50);
  games().PostScore("lb", "u-2", 50);  // a tie ranks after the earlier score
  games().PostScore("lb", "u-1", 10);  // only the best counts
  games().ReportScore(70, "lb", [&](bool r) { ok = r; });
  EXPECT_TRUE(ok);
  games().ReportScore(70, "unknown", [&](bool r) { ok = r; });
  EXPECT_FALSE(ok);
  std::vector<Score> scores;
  games().LoadScores("lb", [&](std::vector<Score> s) { scores = s; });
  ASSERT_EQ(scores.size(), 3u);
  EXPECT_EQ(scores[0].userId, games().playerId());
  EXPECT_EQ(scores[1].userId, "u-1");
  EXPECT_EQ(scores[1].value, 50);
  EXPECT_EQ(scores[2].userId, "u-2");
  EXPECT_EQ(scores[2].rank, 3);

  // Ranks 2 to 6 are asked for but three exist, so the board gets ranks 2 and 3. The local
  // player's rank 1 lies outside the range and is reported separately, and maxRange counts the
  // whole board.
  auto board = std::make_shared<Leaderboard>();
  board->id = "lb";
  board->rangeFrom = 2;
  board->rangeCount = 5;
  games().scoresScript = ReplyScript::Late(2);
  ok = false;
  games().LoadScores(board, [&](bool r) { ok = r; });
  EXPECT_FALSE(ok);
  StepFrames(3);
  EXPECT_TRUE(ok);
  ASSERT_EQ(board->scores.size(), 2u);
  EXPECT_EQ(board->scores[0].rank, 2);
  ASSERT_TRUE(board->localUserScore);
  EXPECT_EQ(board->localUserScore->rank, 1);
  EXPECT_EQ(board->maxRange, 3u);

  std::vector<UserProfile> users;
  // u-2 has a score but was never added as a user, so the answer leaves it out.
  games().LoadUsers({"u-2", "u-1"}, [&](std::vector<UserProfile> u) { users = u; });
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0].userName, "One");
  EXPECT_TRUE(users[0].isFriend);

  games().throwOnCall = "not set up";
  EXPECT_THROW(games().LoadAchievements(nullptr), std::runtime_error);
  EXPECT_THROW(games().ReportScore(1, "lb", nullptr), std::runtime_error);
  // throwOnCall is still set, yet the UI calls don't throw: they count how often they were made.
  games().ShowAchievementsUI();
  games().ShowLeaderboardUI();
  games().ShowLeaderboardUI();
  EXPECT_EQ(games().achievementsShown, 1);
  EXPECT_EQ(games().leaderboardShown, 2);
  games().Reset();
  EXPECT_EQ(games().leaderboardShown, 0);
  EXPECT_TRUE(games().throwOnCall.empty());
}

}  // namespace
