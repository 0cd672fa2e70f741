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

class SocialControlTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GamesService::Instance().Reset();
  }
  void TearDown() override {
    engine::ReplyDispatcher::DropHeld();
    EngineTest::TearDown();
  }
  SocialControl* social() { return SocialControl::instance(); }
  engine::GamesService& games() { return engine::GamesService::Instance(); }
  static void Store(std::optional<int> accessed, std::optional<int> loggedIn) {
    if (accessed) EncryptedPlayerPrefs::SetInt(SocialControl::SOCIAL_ACCESSED, *accessed);
    if (loggedIn) EncryptedPlayerPrefs::SetInt(SocialControl::SOCIAL_LOGGED_IN, *loggedIn);
  }
  std::vector<bool> answers;
  SocialControl::ResultCallback Record() {
    return [this](bool ok) { answers.push_back(ok); };
  }
};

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
    EncryptedPlayerPrefs::DeleteAll();
    games().Reset();
    social()->isLoggedIn = false;
    answers.clear();
    Store(c.accessed, c.loggedIn);
    social()->Check(Record(), c.force);
    StepFrames(2);
    EXPECT_EQ(games().authenticateCalls, c.contacts ? 1 : 0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], c.contacts);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt(SocialControl::SOCIAL_ACCESSED), 1);
  }
}

TEST_F(SocialControlTest, ResultsAreStoredAndTheFirstLoginCountStopsAtTwo) {
  games().authenticateScript = ReplyScript::Fail();
  social()->Login(Record());
  StepFrames(2);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt(SocialControl::SOCIAL_LOGGED_IN, -1), 0);
  EXPECT_TRUE(social()->isFirstLogin());
  games().authenticateScript = ReplyScript::Succeed();
  social()->Login(Record());
  StepFrames(2);
  social()->isLoggedIn = false;
  social()->Login(Record());
  StepFrames(2);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt(SocialControl::SOCIAL_FIRST_LOGIN), 2);
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt(SocialControl::SOCIAL_LOGGED_IN), 1);
  EXPECT_EQ(answers, (std::vector<bool>{false, true, true}));
  EXPECT_TRUE(social()->canUse());
  EXPECT_EQ(social()->type(), "7");
}

TEST_F(SocialControlTest, TimedOutLoginAnswersOnceAndALateAnswerOnlyUpdatesState) {
  games().authenticateScript = ReplyScript::Never();
  std::vector<bool> finished;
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
  StepSeconds(20);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(LogContains("<TIMEOUT>"));
}

TEST_F(SocialControlTest, LogoutKeepsThisRunLoggedInButNotTheNext) {
  social()->Check(Record(), false);  // first access logs in
  StepFrames(2);
  social()->Logout(Record());
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
  EXPECT_TRUE(social()->canUse());
  social()->isLoggedIn = false;  // as a new run with the games service signed out
  games().Reset();
  social()->Check(Record(), false);
  EXPECT_EQ(games().authenticateCalls, 0);
  EXPECT_EQ(answers.back(), false);
}

}  // namespace
