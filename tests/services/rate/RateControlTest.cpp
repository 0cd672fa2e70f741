// The rate prompt's rules against its stored state, the new-version reset,
// and the store page it opens.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/device/EngineUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "framework/time/DateTime.h"
#include "services/rate/RateControl.h"
#include "tests/support/EngineFixture.h"

using namespace Korvi;

namespace {

// Seconds since the Unix epoch. The value fits a 32-bit int, which matters because times are
// stored with SetInt.
constexpr int kNow = 1'800'000'000;

class RateControlTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Reads now at each call, so a test moves time by changing the field. The lambda holds this,
    // so TearDown has to remove it before the fixture is gone.
    DateTime::SetClock([this] { return DateTime::UnixEpochTicks + now * TimeSpan::TicksPerSecond; });
  }
  void TearDown() override {
    DateTime::SetClock(nullptr);
    // The opener set by the last test refers to a vector local to its body, already destroyed by
    // this point.
    EngineUtil::SetUrlOpener(nullptr);
    EngineTest::TearDown();
  }
  // The fallback -99 tells a key that was never written from one stored as 0.
  static int Pref(const char* key) { return EncryptedPlayerPrefs::GetInt(key, -99); }
  RateControl* rate() { return RateControl::instance(); }
  std::int64_t now = kNow;
};

using Rules = std::vector<RatePromptRule>;
// The number is in seconds for LaunchTime and Time, and a number of checks for Count.
constexpr RatePromptRule LaunchTime(int s) { return {RateCondition::LaunchTime, s}; }
constexpr RatePromptRule Count(int n) { return {RateCondition::Count, n}; }
constexpr RatePromptRule Time(int s) { return {RateCondition::Time, s}; }

TEST_F(RateControlTest, ShouldPromptFollowsTypeRepeatAndRules) {
  using T = RatePromptType;
  using R = RatePromptRepeatType;
  struct Case {
    const char* name;
    T type;
    R repeat;
    Rules rules;
    int asked, rated, launchedAgo, count;
    bool expected;
    int countAfter;
  };
  const int kNever = -1;
  // The repeat type picks the flag that blocks: Rated looks at rated, Once looks at asked. A
  // prompt blocked under Once leaves the count at 0, so its rules are not run.
  for (const Case& c : {
           // Rules run left to right, and Count still runs after a failed one. It raises the
           // stored count, then compares: 2 becomes 3 and meets Count(3). Repeat Rated then resets
           // it to 0 unless an earlier rule failed, so 4 becomes 5 after a failed LaunchTime(900)
           // but 0 before one. Repeat Once keeps it, and two Count rules add 2 in one call.
           Case{"none", T::None, R::Rated, {}, 0, 0, 500, 0, false, 0},
           Case{"once until rated", T::Once, R::Rated, {Count(1)}, 1, 0, 500, 0, true, 0},
           Case{"once, rated", T::Once, R::Rated, {}, 0, 1, 500, 0, false, 0},
           Case{"once until asked", T::Once, R::Once, {}, 0, 1, 500, 0, true, 0},
           Case{"once, asked", T::Once, R::Once, {Count(1)}, 1, 0, 500, 0, false, 0},
           Case{"no rules", T::ConditionPassed, R::Rated, {}, 1, 0, 500, 0, true, 0},
           Case{"no rules, rated", T::ConditionPassed, R::Rated, {Count(1)}, 0, 1, 500, 0, false, 0},
           Case{"no rules, asked, repeat once", T::ConditionPassed, R::Once, {Count(1)}, 1, 0, 500, 0, false, 0},
           Case{"launch time short by one", T::ConditionPassed, R::Rated, {LaunchTime(100)}, 0, 0, 99, 0, false, 0},
           Case{"launch time reached", T::ConditionPassed, R::Rated, {LaunchTime(100)}, 0, 0, 100, 0, true, 0},
           Case{"launch time never set", T::ConditionPassed, R::Rated, {LaunchTime(1)}, 0, 0, kNever, 0, false, 0},
           Case{"count short", T::ConditionPassed, R::Rated, {Count(3)}, 0, 0, 500, 1, false, 2},
           Case{"count reached, reset", T::ConditionPassed, R::Rated, {Count(3)}, 0, 0, 500, 2, true, 0},
           Case{"count reached, kept", T::ConditionPassed, R::Once, {Count(3)}, 0, 0, 500, 2, true, 3},
           Case{"count after a failed rule",
                T::ConditionPassed,
                R::Rated,
                {LaunchTime(900), Count(1)},
                0,
                0,
                500,
                4,
                false,
                5},
           Case{"count before a failed rule",
                T::ConditionPassed,
                R::Rated,
                {Count(1), LaunchTime(900)},
                0,
                0,
                500,
                4,
                false,
                0},
           Case{"two count rules", T::ConditionPassed, R::Once, {Count(9), Count(9)}, 0, 0, 500, 0, false, 2},
       }) {
    SCOPED_TRACE(c.name);
    EncryptedPlayerPrefs::SetInt(RateControl::ASKED, c.asked);
    EncryptedPlayerPrefs::SetInt(RateControl::RATED, c.rated);
    // A stored 0 means no first launch, and then even LaunchTime(1) fails. Otherwise the limit is
    // inclusive: 99 misses LaunchTime(100), 100 meets it.
    EncryptedPlayerPrefs::SetInt(RateControl::FIRST_LAUNCH_TIME, c.launchedAgo == kNever ? 0 : kNow - c.launchedAgo);
    EncryptedPlayerPrefs::SetInt(RateControl::CHECK_COUNT, c.count);
    EXPECT_EQ(rate()->ShouldPrompt(c.type, c.repeat, c.rules), c.expected);
    EXPECT_EQ(Pref(RateControl::CHECK_COUNT), c.countAfter);
  }
}

// timeSinceLastAsked() is 0 before the first ask, which is less than 60, so the rule has to treat
// never asked as a pass of its own.
TEST_F(RateControlTest, ATimeRulePassesWhenNeverAskedThenOnlyAfterItsAmount) {
  rate()->Init(1);
  EXPECT_EQ(rate()->timeSinceLastAsked(), 0);
  EXPECT_TRUE(rate()->ShouldPrompt(RatePromptType::ConditionPassed, RatePromptRepeatType::Rated, {Time(60)}));
  EXPECT_EQ(Pref(RateControl::LAST_ASKED_TIME), kNow);
  now += 59;
  EXPECT_EQ(rate()->timeSinceLastAsked(), 59);
  // A refusal must leave the stored time alone, or repeated checks would keep pushing the next
  // prompt back.
  EXPECT_FALSE(rate()->ShouldPrompt(RatePromptType::ConditionPassed, RatePromptRepeatType::Rated, {Time(60)}));
  EXPECT_EQ(Pref(RateControl::LAST_ASKED_TIME), kNow);
  now += 1;
  EXPECT_TRUE(rate()->ShouldPrompt(RatePromptType::ConditionPassed, RatePromptRepeatType::Rated, {Time(60)}));
  EXPECT_EQ(Pref(RateControl::LAST_ASKED_TIME), kNow + 60);
  // Repeat Once never stores an ask; a failed earlier rule keeps the stored one too.
  EncryptedPlayerPrefs::SetInt(RateControl::LAST_ASKED_TIME, 0);
  EXPECT_TRUE(rate()->ShouldPrompt(RatePromptType::ConditionPassed, RatePromptRepeatType::Once, {Time(60)}));
  EXPECT_EQ(Pref(RateControl::LAST_ASKED_TIME), 0);
  // The first launch was 60 seconds ago, so LaunchTime(999) fails. The Time rule would pass by
  // itself, but no ask is stored.
  EXPECT_FALSE(
      rate()->ShouldPrompt(RatePromptType::ConditionPassed, RatePromptRepeatType::Rated, {LaunchTime(999), Time(60)}));
  EXPECT_EQ(Pref(RateControl::LAST_ASKED_TIME), 0);
}

TEST_F(RateControlTest, InitKeepsTheSameVersionAndResetsForANewOne) {
  // This order gives the number lists below their meaning: version, first launch, count, asked,
  // last asked, rated.
  const char* keys[] = {RateControl::LAST_VERSION, RateControl::FIRST_LAUNCH_TIME, RateControl::CHECK_COUNT,
                        RateControl::ASKED,        RateControl::LAST_ASKED_TIME,   RateControl::RATED};
  auto all = [&] {
    std::vector<int> v;
    for (const char* k : keys) v.push_back(Pref(k));
    return v;
  };
  rate()->Init(3);
  EXPECT_EQ(all(), (std::vector<int>{3, kNow, 0, 0, 0, 0}));
  now += 1000;
  EXPECT_EQ(rate()->timeSinceFirstLaunch(), 1000);
  const std::vector<int> stored{3, kNow - 5, 4, 1, kNow - 2, 1};
  for (std::size_t i = 0; i < stored.size(); ++i) EncryptedPlayerPrefs::SetInt(keys[i], stored[i]);
  EXPECT_TRUE(rate()->asked());
  EXPECT_TRUE(rate()->rated());
  rate()->Init(3);
  EXPECT_EQ(all(), stored);
  // A new version clears the flags too, so a player who rated the old one can be asked again, and
  // the first launch becomes the current time.
  rate()->Init(4);
  EXPECT_EQ(all(), (std::vector<int>{4, kNow + 1000, 0, 0, 0, 0}));
  EXPECT_FALSE(rate()->asked());
  // The same version with no first launch stored starts the period again.
  EncryptedPlayerPrefs::SetInt(RateControl::FIRST_LAUNCH_TIME, 0);
  EncryptedPlayerPrefs::SetInt(RateControl::CHECK_COUNT, 7);
  rate()->Init(4);
  EXPECT_EQ(all(), (std::vector<int>{4, kNow + 1000, 0, 0, 0, 0}));
}

TEST_F(RateControlTest, ShowPromptOpensTheStorePageWithTheIdEscaped) {
  std::vector<std::string> opened;
  EngineUtil::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  // On the desktop the store link opens as the store's web page.
  const std::string page = "https://play.google.com/store/apps/details?id=";
  // With an empty id the first expected link would be the bare page, and the fallback for an empty
  // argument would not show.
  ASSERT_FALSE(EngineUtil::GetApplicationID().empty());
  EXPECT_TRUE(rate()->ShowPrompt(""));
  EXPECT_TRUE(rate()->ShowPrompt("com.other.app"));
  // Unescaped, the & would begin a second query parameter and cut the id to com.x. Dots and
  // hyphens stay as they are.
  EXPECT_TRUE(rate()->ShowPrompt("com.x&y=1 z;rm -rf"));
  EXPECT_EQ(opened, (std::vector<std::string>{page + EngineUtil::GetApplicationID(), page + "com.other.app",
                                              page + "com.x%26y%3D1%20z%3Brm%20-rf"}));
}

}  // namespace
