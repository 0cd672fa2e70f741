/*
 * Drives the social control against a scripted games service, from login and logout to
 * achievements, scores, ranks and profiles. A test picks a ReplyScript that decides whether and
 * when the service replies, calls the control, and steps frames so that the reply can arrive. It
 * then compares the recorded answers, the service's call counters and the stored preferences. The
 * control and the service are shared instances that outlive a test, so fixtures and table loops
 * put back the state they depend on before each case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "framework/storage/EncryptedPlayerPrefs.h"
#include "platform/sdk/GamesService.h"
#include "services/social/SocialControl.h"
#include "tests/support/EngineFixture.h"

using namespace Korvi;
using engine::ReplyScript;

namespace {

// Collects one bool in answers for each run of a recorded callback, so that comparing the whole
// list also catches a callback that ran twice or not at all.
class SocialControlTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GamesService::Instance().Reset();
  }
  void TearDown() override {
    // Replies still held back, as after ReplyScript::Never, are dropped before the fixture goes,
    // because their callbacks may point into it.
    engine::ReplyDispatcher::DropHeld();
    EngineTest::TearDown();
  }
  SocialControl* social() { return SocialControl::instance(); }
  engine::GamesService& games() { return engine::GamesService::Instance(); }
  // An empty optional leaves its key unwritten, which is a different case from a stored 0.
  static void Store(std::optional<int> accessed, std::optional<int> loggedIn) {
    if (accessed) EncryptedPlayerPrefs::SetInt(SocialControl::SOCIAL_ACCESSED, *accessed);
    if (loggedIn) EncryptedPlayerPrefs::SetInt(SocialControl::SOCIAL_LOGGED_IN, *loggedIn);
  }
  std::vector<bool> answers;
  SocialControl::ResultCallback Record() {
    return [this](bool ok) { answers.push_back(ok); };
  }
};

// Check contacts the service when no access is stored yet, when the last stored login result is 1,
// or when forced. With accessed 1 and a stored result of 0 or none, it answers false without a
// call. Access is stored as 1 in all five cases.
TEST_F(SocialControlTest, CheckLogsInOnlyOnFirstAccessAfterASuccessOrWhenForced) {
  struct Case {
    const char* name;
    std::optional<int> accessed, loggedIn;
    bool force;
    bool contacts;
  };
  for (const Case& c :
       {Case{"first access", std::nullopt, std::nullopt, false, true}, Case{"after a success", 1, 1, false, true},
        Case{"after a failure", 1, 0, false, false}, Case{"after a failure, forced", 1, 0, true, true},
        Case{"nothing logged yet", 1, std::nullopt, false, false}}) {
    SCOPED_TRACE(c.name);
    // Preferences, service and isLoggedIn carry over from the previous case, so they are cleared
    // before Store writes this one's starting point.
    EncryptedPlayerPrefs::DeleteAll();
    games().Reset();
    social()->isLoggedIn = false;
    answers.clear();
    Store(c.accessed, c.loggedIn);
    social()->Check(Record(), c.force);
    StepFrames(2);
    EXPECT_EQ(games().authenticateCalls, c.contacts ? 1 : 0);
    ASSERT_EQ(answers.size(), 1u);
    // No script is set here and the service replies with success, so the answer is true exactly
    // where the service was contacted.
    EXPECT_EQ(answers[0], c.contacts);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(SocialControl::SOCIAL_ACCESSED), 1);
  }
}

TEST_F(SocialControlTest, ResultsAreStoredAndTheFirstLoginCountStopsAtTwo) {
  games().authenticateScript = ReplyScript::Fail();
  social()->Login(Record());
  StepFrames(2);
  // The default of -1 tells a stored failure, 0, from a key that was never written.
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt(SocialControl::SOCIAL_LOGGED_IN, -1), 0);
  // A failed attempt does not use up the first login.
  EXPECT_TRUE(social()->isFirstLogin());
  games().authenticateScript = ReplyScript::Succeed();
  social()->Login(Record());
  StepFrames(2);
  // Puts the control back to logged out so that the next call is a second successful login, which
  // brings the count to 2.
  social()->isLoggedIn = false;
  social()->Login(Record());
  StepFrames(2);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt(SocialControl::SOCIAL_FIRST_LOGIN), 2);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt(SocialControl::SOCIAL_LOGGED_IN), 1);
  EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
  EXPECT_TRUE(social()->canUse());
  EXPECT_EQ(social()->type(), "7");
}

// The two steps bracket the time limit: no answer after 12.5 seconds, a single false by 13.5. The
// service's later success still sets isLoggedIn and the stored result, but does not run the
// caller's callback again.
TEST_F(SocialControlTest, TimedOutLoginAnswersOnceAndALateAnswerOnlyUpdatesState) {
  games().authenticateScript = ReplyScript::Never();
  std::vector<bool> finished;
  // Checked at the end of the test, this list shows that neither the time-out nor the late reply
  // runs the finish handler.
  social()->RegistLoginHandle([] {}, [&](bool ok) { finished.push_back(ok); });
  social()->Login(Record());
  StepSeconds(12.5);
  EXPECT_TRUE(answers.empty());
  StepSeconds(1.0);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(LogContains("[KORVI::SocialControl] ++ Login:: <TIMEOUT> isLoggedIn=False"));

  engine::ReplyDispatcher::ReleaseHeld();  // the games service answers at last
  StepFrames(1);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(finished.empty());
  EXPECT_TRUE(social()->isLoggedIn);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt(SocialControl::SOCIAL_LOGGED_IN), 1);
}

TEST_F(SocialControlTest, AnswerInTimeStopsTheTimeOut) {
  games().authenticateScript = ReplyScript::Late(30);
  social()->Login(Record());
  // Twenty seconds go well past the limit, so a time-out left running after the reply would show
  // up as a second, false answer.
  StepSeconds(20);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(LogContains("<TIMEOUT>"));
}

// Logout answers within the call, as no frame is stepped before the check, and canUse stays true.
// Its effect shows at the next Check: with isLoggedIn cleared, that answers false without
// contacting the service.
TEST_F(SocialControlTest, LogoutKeepsThisRunLoggedInButNotTheNext) {
  social()->Check(Record(), false);  // first access logs in
  StepFrames(2);
  social()->Logout(Record());
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_TRUE(social()->canUse());
  social()->isLoggedIn = false;  // as a new run with the games service signed out
  // Resets the call counter, so the 0 expected below covers the second Check alone.
  games().Reset();
  social()->Check(Record(), false);
  EXPECT_EQ(games().authenticateCalls, 0);
  EXPECT_EQ(answers.back(), false);
}

}  // namespace

namespace {

// Adds one achievement and one leaderboard to the login fixture, and empties the achievement and
// profile caches that the shared control keeps between tests.
class SocialGamesTest : public SocialControlTest {
 protected:
  void SetUp() override {
    SocialControlTest::SetUp();
    social()->syncedAchievements.clear();
    social()->userProfiles.clear();
    games().DefineAchievement("ach.first");
    games().DefineLeaderboard("board");
  }
  void LogIn() {
    // Clearing the flag first makes this a real login whatever the previous case left behind. No
    // callback is needed; the state is checked instead.
    social()->isLoggedIn = false;
    social()->Login(nullptr);
    StepFrames(1);
    ASSERT_TRUE(social()->canUse());
  }
};

// SetAchievement answers false without a report when login is not usable or the id is empty. It
// answers true without a report when the cache already holds higher progress or a completion: with
// 60 cached, setting 50 sends nothing and keeps 60. Otherwise it reports, and the cache changes
// only if the report succeeds.
TEST_F(SocialGamesTest, SetAchievementReportsOnlyWhatIsNew) {
  struct Case {
    const char* name;
    bool usable;
    std::string id;
    std::optional<SocialControl::AchievementInfo> synced;
    float current;
    ReplyScript script;
    bool answer;
    int reports;
    std::optional<SocialControl::AchievementInfo> after;  // none: not known afterwards
  };
  using Info = SocialControl::AchievementInfo;
  for (const Case& c : {
           Case{"not usable", false, "ach.first", std::nullopt, 50, ReplyScript::Succeed(), false, 0, std::nullopt},
           Case{"empty id", true, "", std::nullopt, 50, ReplyScript::Succeed(), false, 0, std::nullopt},
           Case{"new progress", true, "ach.first", std::nullopt, 50, ReplyScript::Succeed(), true, 1, Info{50, false}},
           Case{"more progress", true, "ach.first", Info{20, false}, 50, ReplyScript::Succeed(), true, 1, Info{50, false}},
           Case{"completes", true, "ach.first", Info{20, false}, 100, ReplyScript::Succeed(), true, 1, Info{100, true}},
           Case{"progress reached", true, "ach.first", Info{60, false}, 50, ReplyScript::Succeed(), true, 0, Info{60, false}},
           Case{"already completed", true, "ach.first", Info{10, true}, 50, ReplyScript::Succeed(), true, 0, Info{10, true}},
           Case{"report fails", true, "ach.first", std::nullopt, 50, ReplyScript::Fail(), false, 1, std::nullopt},
           Case{"unknown id fails", true, "ach.other", std::nullopt, 50, ReplyScript::Succeed(), false, 1, std::nullopt},
           Case{"late answer", true, "ach.first", std::nullopt, 30, ReplyScript::Late(3), true, 1, Info{30, false}},
       }) {
    SCOPED_TRACE(c.name);
    games().Reset();
    games().DefineAchievement("ach.first");
    social()->syncedAchievements.clear();
    answers.clear();
    if (c.usable) LogIn(); else social()->isLoggedIn = false;
    if (c.synced) social()->syncedAchievements[c.id] = *c.synced;
    games().achievementsScript = c.script;
    social()->SetAchievement(c.id, c.current, Record());
    // Four frames outlast the slowest script in the table, Late(3).
    StepFrames(4);
    EXPECT_EQ(answers, std::vector<bool>{c.answer});
    EXPECT_EQ(games().progressReports, c.reports);
    auto it = social()->syncedAchievements.find(c.id);
    // A failed report must leave no entry behind. The assertion also guards the lines below, which
    // would otherwise read through the end iterator.
    ASSERT_EQ(it != social()->syncedAchievements.end(), c.after.has_value());
    if (c.after) {
      EXPECT_EQ(it->second.progress, c.after->progress);
      EXPECT_EQ(it->second.completed, c.after->completed);
    }
  }
}

// The loaded set takes the place of the cached one instead of merging with it: two entries remain
// and the stale one is gone. Progress 100 comes back as completed, 40 does not.
TEST_F(SocialGamesTest, LoadAchievementsReplacesTheSyncedOnes) {
  LogIn();
  games().DefineAchievement("ach.second");
  games().ReportProgress("ach.first", 100, nullptr);
  games().ReportProgress("ach.second", 40, nullptr);
  social()->syncedAchievements["stale"] = {5, false};
  // No frame is stepped before the checks, so the unscripted reply has to be applied within this
  // call.
  social()->LoadAchievements();
  ASSERT_EQ(social()->syncedAchievements.size(), 2u);
  EXPECT_TRUE(social()->syncedAchievements["ach.first"].completed);
  EXPECT_EQ(social()->syncedAchievements["ach.second"].progress, 40.0f);
  EXPECT_FALSE(social()->syncedAchievements["ach.second"].completed);
}

// When the service throws, the control catches it and logs the message twice as an error and once
// as an exception. The caller's callback does not run, so a caller cannot count on an answer here.
TEST_F(SocialGamesTest, ThrownExceptionsAreLoggedAsTwoErrorsAndSwallowed) {
  LogIn();
  games().throwOnCall = "games client not activated";
  int called = 0;
  // Accepts arguments of any type and number, so one counter serves all the callbacks. Because it
  // would fit more than one LoadScores overload, the calls below name the callback type.
  auto count = [&called](auto&&...) { ++called; };
  // Cached progress lies below the 50 set later; a higher value would be answered from the cache
  // and never reach the throwing service.
  social()->syncedAchievements["ach.first"] = {5, false};
  struct Step {
    const char* name;
    std::function<void()> run;
  };
  for (const Step& s : {
           Step{"load achievements", [&] { social()->LoadAchievements(); }},
           Step{"set achievement", [&] { social()->SetAchievement("ach.first", 50, count); }},
           Step{"set score", [&] { social()->SetScore("board", 10, count); }},
           Step{"load ranks", [&] { social()->LoadScores("board", 1, 10, SocialControl::UserRanksCallback(count)); }},
           Step{"load scores", [&] { social()->LoadScores("board", SocialControl::ScoresCallback(count)); }},
       }) {
    SCOPED_TRACE(s.name);
    ClearLogs();
    EXPECT_NO_THROW(s.run());
    StepFrames(1);
    EXPECT_EQ(CountLogs("games client not activated", engine::LogType::Error), 2);
    EXPECT_EQ(CountLogs("games client not activated", engine::LogType::Exception), 1);
  }
  EXPECT_EQ(called, 0);
  EXPECT_EQ(social()->syncedAchievements["ach.first"].progress, 5.0f);
}

// A usable login opens the screen directly. Otherwise one login is tried first, and the screen
// opens only if it succeeds; a failed login answers false with nothing shown.
TEST_F(SocialGamesTest, ShowScreensLogInFirstWhenNotUsable) {
  struct Case {
    const char* name;
    bool usable;
    ReplyScript login;
    bool answer;
    int shown;
  };
  for (const Case& c : {Case{"usable", true, ReplyScript::Succeed(), true, 1},
                        Case{"login succeeds", false, ReplyScript::Succeed(), true, 1},
                        Case{"login fails", false, ReplyScript::Fail(), false, 0}}) {
    for (bool leaderboard : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (leaderboard ? " / leaderboard" : " / achievements"));
      games().Reset();
      answers.clear();
      if (c.usable) LogIn(); else social()->isLoggedIn = false;
      // LogIn itself calls the service, so the count is taken after it. The difference below then
      // holds only the logins made by the show call.
      int logins = games().authenticateCalls;
      games().authenticateScript = c.login;
      if (leaderboard) social()->ShowLeaderboard(Record()); else social()->ShowAchievements(Record());
      StepFrames(2);
      EXPECT_EQ(answers, std::vector<bool>{c.answer});
      EXPECT_EQ(games().authenticateCalls - logins, c.usable ? 0 : 1);
      EXPECT_EQ(leaderboard ? games().leaderboardShown : games().achievementsShown, c.shown);
      // The other screen must stay closed, which catches the two calls being mixed up.
      EXPECT_EQ(leaderboard ? games().achievementsShown : games().leaderboardShown, 0);
    }
  }
}

// A missing login or an empty id answers false before anything is sent, so reports stays 0. A
// report that fails also answers false, but counts as 1.
TEST_F(SocialGamesTest, SetScoreNeedsAUsableLoginAndAnId) {
  struct Case {
    const char* name;
    bool usable;
    std::string id;
    ReplyScript script;
    bool answer;
    int reports;
  };
  for (const Case& c : {Case{"reported", true, "board", ReplyScript::Succeed(), true, 1},
                        Case{"not usable", false, "board", ReplyScript::Succeed(), false, 0},
                        Case{"empty id", true, "", ReplyScript::Succeed(), false, 0},
                        Case{"report fails", true, "board", ReplyScript::Fail(), false, 1},
                        Case{"late", true, "board", ReplyScript::Late(2), true, 1}}) {
    SCOPED_TRACE(c.name);
    games().Reset();
    games().DefineLeaderboard("board");
    answers.clear();
    if (c.usable) LogIn(); else social()->isLoggedIn = false;
    games().scoresScript = c.script;
    social()->SetScore(c.id, 1234, Record());
    StepFrames(3);
    EXPECT_EQ(answers, std::vector<bool>{c.answer});
    EXPECT_EQ(games().scoreReports, c.reports);
  }
}

// Ranks run from the highest score down, starting at 1: u-b with 500, g-1001 with 300, u-a with
// 100. From 2 with length 1 therefore yields just g-1001. The local player's own entry is filled
// in even without a score, as rank -1 and score 0.
TEST_F(SocialGamesTest, LoadScoresBuildsRanksAndMe) {
  struct Case {
    const char* name;
    bool usable;
    std::string id;
    bool posted;  // the local player has a score
    int from, length;
    std::vector<std::string> uids;
    std::optional<SocialControl::UserRank> me;  // none: no answer
  };
  using Rank = SocialControl::UserRank;
  for (const Case& c : {
           Case{"with my score", true, "board", true, 1, 10, {"u-b", "g-1001", "u-a"}, Rank{"g-1001", "", nullptr, 2, 300}},
           Case{"window", true, "board", true, 2, 1, {"g-1001"}, Rank{"g-1001", "", nullptr, 2, 300}},
           Case{"without my score", true, "board", false, 1, 10, {"u-b", "u-a"}, Rank{"g-1001", "", nullptr, -1, 0}},
           Case{"not usable", false, "board", true, 1, 10, {}, std::nullopt},
           Case{"empty id", true, "", true, 1, 10, {}, std::nullopt},
       }) {
    SCOPED_TRACE(c.name);
    games().Reset();
    games().DefineLeaderboard("board");
    games().PostScore("board", "u-a", 100);
    games().PostScore("board", "u-b", 500);
    if (c.usable) LogIn(); else social()->isLoggedIn = false;
    if (c.posted) games().PostScore("board", "g-1001", 300);
    // Only u-b has a cached profile, so its rank shows the name Bea and the friend mark, while the
    // others fall back to their uid as name.
    social()->userProfiles["u-b"] = {"u-b", "Bea", nullptr, true};
    std::vector<std::optional<SocialControl::UserRanks>> got;
    social()->LoadScores(c.id, c.from, c.length,
                         SocialControl::UserRanksCallback([&](std::optional<SocialControl::UserRanks> r) { got.push_back(r); }));
    StepFrames(1);
    ASSERT_EQ(got.size(), 1u);
    ASSERT_EQ(got[0].has_value(), c.me.has_value());
    // An unusable login or an empty id still answers once, but with no value, so there is nothing
    // further to compare.
    if (!c.me) continue;
    const auto& ranks = *got[0];
    std::vector<std::string> uids;
    for (const auto& r : ranks.ranks) uids.push_back(r.uid);
    EXPECT_EQ(uids, c.uids);
    EXPECT_EQ(ranks.me.uid, c.me->uid);
    EXPECT_EQ(ranks.me.rank, c.me->rank);
    EXPECT_EQ(ranks.me.score, c.me->score);
    // The total counts the whole board and not the window: it is 3 even where a single rank was
    // asked for.
    EXPECT_EQ(ranks.total, c.posted ? 3u : 2u);
    for (const auto& r : ranks.ranks) {
      EXPECT_EQ(r.name, r.uid == "u-b" ? "Bea" : r.uid);
      EXPECT_EQ(r.isFriend, r.uid == "u-b");
      if (r.uid == "u-a") EXPECT_EQ(r.score, 100);
    }
  }
}

// Both requests go out before a frame is stepped, yet the service sees one user load, which covers
// both missing players. Each request still gets its own full list, with names and friend marks
// from the profiles.
TEST_F(SocialGamesTest, RankListLoadsMissingProfilesOnce) {
  LogIn();
  games().PostScore("board", "u-a", 100);
  games().PostScore("board", "u-b", 500);
  games().AddUser({"u-a", "Ann", nullptr, false});
  games().AddUser({"u-b", "Ben", nullptr, true});
  std::vector<std::optional<std::vector<SocialControl::UserRank>>> got;
  auto record = SocialControl::RankListCallback([&](std::optional<std::vector<SocialControl::UserRank>> r) { got.push_back(r); });
  social()->LoadScores("board", record);
  social()->LoadScores("board", record);
  StepFrames(1);
  EXPECT_EQ(games().userLoads, 1);
  ASSERT_EQ(got.size(), 2u);
  for (const auto& list : got) {
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].name, "Ben");
    EXPECT_EQ((*list)[0].rank, 1);
    EXPECT_TRUE((*list)[0].isFriend);
    EXPECT_EQ((*list)[1].name, "Ann");
    EXPECT_EQ((*list)[1].score, 100);
  }
  EXPECT_EQ(social()->userProfiles.size(), 2u);

  got.clear();
  // A board without scores answers with no value rather than an empty list, the same as an empty
  // id.
  social()->LoadScores("empty-board", record);  // no scores
  social()->LoadScores("", record);
  StepFrames(1);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_FALSE(got[0]);
  EXPECT_FALSE(got[1]);
}

// The five answers are, in order: not usable and not cached, loaded late, cached, unknown to the
// service, and cached while not usable. Answers 0 and 3 are empty, the others hold Ann.
TEST_F(SocialGamesTest, LoadProfileCachesWhatTheServiceReturns) {
  games().AddUser({"u-a", "Ann", nullptr, true});
  std::vector<std::optional<engine::UserProfile>> got;
  auto record = [&](std::optional<engine::UserProfile> p) { got.push_back(p); };
  social()->isLoggedIn = false;
  social()->LoadProfile("u-a", record);  // not usable and not cached
  LogIn();
  games().usersScript = ReplyScript::Late(2);
  social()->LoadProfile("u-a", record);
  // Lets the Late(2) reply arrive, so that the next request finds the profile in the cache.
  StepFrames(3);
  social()->LoadProfile("u-a", record);   // cached: no second load
  social()->LoadProfile("u-zz", record);  // unknown to the service
  StepFrames(3);
  social()->isLoggedIn = false;
  social()->LoadProfile("u-a", record);  // the cache answers even when not usable
  ASSERT_EQ(got.size(), 5u);
  EXPECT_FALSE(got[0]);
  for (int i : {1, 2, 4}) {
    ASSERT_TRUE(got[i]);
    EXPECT_EQ(got[i]->userName, "Ann");
    EXPECT_TRUE(got[i]->isFriend);
  }
  EXPECT_FALSE(got[3]);
  // One load for u-a and one for u-zz; the cached answers and the unusable request add none.
  EXPECT_EQ(games().userLoads, 2);
  EXPECT_EQ(social()->userProfiles.count("u-a"), 1u);
  EXPECT_EQ(social()->userProfiles.count("u-zz"), 0u);
}

}  // namespace
