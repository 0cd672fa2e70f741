#include "shell/core/TimeUtil.h"

#include <gtest/gtest.h>

#include "platform/widgets/Localization.h"
#include "tests/support/EngineFixture.h"

using Korvi::DateTime;

namespace {

class GameTimeTest : public EngineTest {
 protected:
  void SetUtcNow(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    std::int64_t ticks = DateTime(y, mo, d, h, mi, s).Ticks();
    // The device is 9 hours ahead of UTC: the game must still count UTC days.
    DateTime::SetClock([ticks] { return ticks; }, [](std::int64_t) { return Korvi::TimeSpan::FromSeconds(9 * 3600); });
  }
  void TearDown() override {
    DateTime::SetClock(nullptr, nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(GameTimeTest, TodayTurnsOverAtUtcMidnightWhateverTheLocalZone) {
  SetUtcNow(2026, 3, 2, 0, 0, 1);  // local time is already 09:00 on March 2, and was 2 March since 15:00 UTC
  EXPECT_TRUE(TimeUtil::IsToday(2026, 61));
  EXPECT_FALSE(TimeUtil::IsToday(2026, 60));
  EXPECT_TRUE(TimeUtil::IsYesterday(2026, 60));
}

TEST_F(GameTimeTest, YesterdayOnNewYearsDayNeedsTheLengthOfThePreviousYear) {
  SetUtcNow(2026, 1, 1, 12);
  EXPECT_TRUE(TimeUtil::IsYesterday(2025, 365));
  SetUtcNow(2025, 1, 1, 12);  // 2024 was a leap year
  EXPECT_FALSE(TimeUtil::IsYesterday(2024, 365));
  EXPECT_TRUE(TimeUtil::IsYesterday(2024, 366));
}

TEST_F(GameTimeTest, TimeStampCountsUtcSecondsAndSaturatesPast2038) {
  SetUtcNow(1970, 1, 2);
  EXPECT_EQ(TimeUtil::GetTimeStamp(), 86400);
  SetUtcNow(2040, 1, 1);
  EXPECT_EQ(TimeUtil::GetTimeStamp(), 2147483647);
}

TEST(GameTimeTexts, DurationTextsFollowTheirThresholds) {
  struct Case {
    std::string text, expected;
  };
  const Case cases[] = {
      {TimeUtil::ConvertTime(59), "00:59"},
      {TimeUtil::ConvertTime(3600), "01:00:00"},
      {TimeUtil::ConvertTime(86399), "23:59:59"},
      {TimeUtil::ConvertTime(125.7f), "02:05"},
      {TimeUtil::ConvertTimeDetail(86400), "24:00:00"},
      {TimeUtil::ConvertTimeDetail(-5), "00:00"},
      {TimeUtil::ConvertLapTime(65.25f), "01:05.25"},
      {TimeUtil::GetTimeZoneOffset(), "-00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
  EXPECT_EQ(TimeUtil::GetDays(2 * 86400 + 100), 2);
  EXPECT_EQ(TimeUtil::GetHours(7199.9f), 1);
}

TEST(GameTimeTexts, TimeAgoPicksTheUnitAndTheSuffixBySign) {
  // Unit texts come from the localisation table; with none loaded they read as their keys.
  std::string minute = engine::ui::Localization::Get("@UI_0004");
  std::string second = engine::ui::Localization::Get("@UI_0005");
  std::string hour = engine::ui::Localization::Get("@UI_0003");
  EXPECT_EQ(TimeUtil::ConvertTimeAgo(60, false), "60" + second);
  EXPECT_EQ(TimeUtil::ConvertTimeAgo(61, false), "1" + minute);
  EXPECT_EQ(TimeUtil::ConvertTimeAgo(-7200, true), "2" + hour + "후");
  EXPECT_EQ(TimeUtil::ConvertTimeAgo(7201, true), "2" + hour + "전");
}

class GameTimerTest : public EngineTest {};

TEST_F(GameTimerTest, FiresInTheFirstFrameWhoseAddedTimesReachTheDelay) {
  Timer timer;
  int fired = 0;
  timer.Play(0.05f, [&] { ++fired; });
  // Each frame first compares, then adds its own time: 0.06 s are reached in
  // the third frame and seen by the fourth.
  StepFrames(3, 0.02);
  EXPECT_EQ(fired, 0);
  StepFrames(1, 0.02);
  EXPECT_EQ(fired, 1);
  StepFrames(5, 0.02);
  EXPECT_EQ(fired, 1);
}

TEST_F(GameTimerTest, ZeroDelayRunsInsidePlayAndStopPreventsTheCallback) {
  Timer now;
  bool ran = false;
  now.Play(0, [&] { ran = true; });
  EXPECT_TRUE(ran);

  Timer later;
  bool lateRan = false;
  later.Play(0.1f, [&] { lateRan = true; });
  StepFrames(2, 0.02);
  later.Stop();
  StepFrames(20, 0.02);
  EXPECT_FALSE(lateRan);

  Timer never;
  never.Stop();  // never played: nothing to stop
}

TEST(RandomUtilTest, AZeroWeightIsNeverChosen) {
  for (int i = 0; i < 200; ++i) EXPECT_NE(RandomUtil::Choose({1, 0, 3}), 1);
}

}  // namespace
