/*
 * Checks the time texts, time stamps, day arithmetic and exact parsing, and the date and span
 * types beneath them, largely through tables of input and expected text. Tests whose result
 * depends on the current moment or the local offset first create a fixed clock, which replaces the
 * functions DateTime reads both from and clears them when it leaves scope. Only one such clock
 * should therefore be alive at a time.
 */
#include <gtest/gtest.h>

#include "foundation/runtime/Errors.h"
#include "framework/time/TimeUtil.h"

namespace Korvi {
namespace {

// Pins "now" and the local offset for one test.
class FixedClock {
 public:
  FixedClock(const DateTime& utc, TimeSpan offset = TimeSpan()) {
    std::int64_t ticks = utc.Ticks();
    // Both values are captured by copy, so time stands still for as long as the clock is set,
    // whatever happens to the arguments.
    DateTime::SetClock([ticks] { return ticks; }, [offset](std::int64_t) { return offset; });
  }
  // Clears the functions and does not put back an earlier pair, so the end of an inner clock would
  // also end an outer one.
  ~FixedClock() { DateTime::SetClock(nullptr, nullptr); }
};

// The last argument counts ticks of 100 ns: 5'000'000 is half a second.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, std::int64_t frac = 0) {
  return DateTime(y, mo, d, h, mi, s, DateTimeKind::Utc, frac);
}

TEST(TimeUtilTest, HHMMSSTable) {
  // Hours show from 3600 s on, or below that when forced, and are not capped at a day: 360000 s
  // gives 100 hours. A negative count without forcePositive turns into dashes, with as many groups
  // as forceHours asks for.
  struct Case {
    int seconds;
    bool forceHours, forcePositive;
    const char* text;
  } cases[] = {
      {0, false, true, "00:00"},          {0, true, true, "00:00:00"},     {59, false, true, "00:59"},
      {3599, false, true, "59:59"},       {3600, false, true, "01:00:00"}, {86399, false, true, "23:59:59"},
      {360000, false, true, "100:00:00"}, {-5, false, false, "--:--"},     {-5, true, false, "--:--:--"},
      {-75, false, true, "-01:-15"},      {-3700, false, true, "-01:-40"}, {61, true, true, "00:01:01"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TimeUtil::ConvertTime_HHMMSS(c.seconds, c.forceHours, c.forcePositive), c.text) << c.seconds;
  // The fraction is cut, not rounded: 59.9 s stays at 59 and does not become a minute.
  EXPECT_EQ(TimeUtil::ConvertTime_HHMMSS(59.9f), "00:59");
  EXPECT_EQ(TimeUtil::ConvertTime_HHMMSS(0), "00:00");
}

TEST(TimeUtilTest, ShortShowsTheLargestUnitOnly) {
  // The largest unit that fits at least once is shown and the rest is dropped: 90061 s is a day,
  // an hour, a minute and a second, and reads "1D". Nothing is shown for zero or less.
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{90061, "1D"}, {86399, "23H"}, {3661, "1H"}, {61, "1M"}, {59, "59S"}, {0, ""}, {-30, ""}};
  for (const auto& c : cases) EXPECT_EQ(TimeUtil::ConvertTime_Short(c.seconds), c.text) << c.seconds;
  // Cut to 0 whole seconds first, so it falls under the rule for zero.
  EXPECT_EQ(TimeUtil::ConvertTime_Short(0.9f), "");
  EXPECT_EQ(TimeUtil::ConvertTime_Short(7200, "", ""), "2H");
}

TEST(TimeUtilTest, ShortResolvesGivenFormatsAsDisplayTexts) {
  // Knows one key and hands other texts back unchanged, which is why "{0} min" below works as a
  // format of its own. The hook is static, so it is reset at the end for the tests that follow.
  TimeUtil::displayTextResolver = [](std::string_view key) {
    return key == "@time.hours" ? std::string("{0} hours left") : std::string(key);
  };
  EXPECT_EQ(TimeUtil::ConvertTime_Short(7200, "", "@time.hours"), "2 hours left");
  EXPECT_EQ(TimeUtil::ConvertTime_Short(120, "", "@time.hours", "{0} min"), "2 min");
  TimeUtil::displayTextResolver = nullptr;
}

TEST(TimeUtilTest, TimeAgoPhrases) {
  // The texts begin with a space, and negative seconds lie in the future. The limits are not plain
  // unit limits: 119 s is still about a minute, and 3600 s is still told in minutes.
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {{45, " less than a minute ago"}, {119, " about a minute ago"}, {3600, " 60 minutes ago"},
               {7200, " about 2 hours ago"},    {-86401, " a day from now"},  {259200, " 3 days ago"}};
  for (const auto& c : cases) EXPECT_EQ(TimeUtil::ConvertTimeAgo(c.seconds), c.text) << c.seconds;
}

TEST(TimeUtilTest, TimeStampRoundsHalvesToEvenAndPassesTwentyThirtyEight) {
  // The first three moments are 1.5, 2.5 and 3.5 s after the epoch and go to the even neighbours
  // 2, 2 and 4. The last is 2^31, one more than a signed 32-bit number can hold, so the stamp has
  // to stay 64 bits wide throughout.
  struct Case {
    DateTime at;
    std::int64_t stamp;
  } cases[] = {
      {Utc(1970, 1, 1, 0, 0, 1, 5'000'000), 2},
      {Utc(1970, 1, 1, 0, 0, 2, 5'000'000), 2},
      {Utc(1970, 1, 1, 0, 0, 3, 5'000'000), 4},
      {Utc(2038, 1, 19, 3, 14, 8), 2147483648LL},
  };
  for (const auto& c : cases) {
    FixedClock clock(c.at);
    EXPECT_EQ(TimeUtil::GetTimeStamp(), c.stamp);
  }
  // A local reading is taken as it is.
  EXPECT_EQ(TimeUtil::GetTimeStamp(DateTime(2026, 12, 18, 9, 0, 0, DateTimeKind::Local)),
            TimeUtil::GetTimeStamp(Utc(2026, 12, 18, 9, 0, 0)));
  EXPECT_EQ(TimeUtil::ConvertTimeStampToDateTime(86400).Format("yyyy-MM-dd HH:mm:ss"), "1970-01-02 00:00:00");
}

TEST(TimeUtilTest, DayTextsFollowUtcNotLocalTime) {
  // At +9 hours it is already 08:30 on the 19th, so a day taken from local time would show up as a
  // 19 below. In UTC half an hour of the 18th is left, which is 1800 s.
  FixedClock clock(Utc(2026, 12, 18, 23, 30), TimeSpan::FromSeconds(9 * 3600));
  EXPECT_EQ(TimeUtil::GetYYMMDD(), 261218);
  EXPECT_EQ(TimeUtil::GetYYYYMMDD(), "20261218");
  EXPECT_EQ(TimeUtil::GetTomorrow().Format("yyyyMMdd HH:mm"), "20261219 00:00");
  EXPECT_EQ(TimeUtil::GetYesterday().Format("yyyyMMdd"), "20261217");
  EXPECT_EQ(TimeUtil::GetTodayRemain(), 1800);
  EXPECT_EQ(TimeUtil::GetTimeZoneOffset(), "+09:00");
  // The result is a number, so the leading zero of 090305 is lost.
  EXPECT_EQ(TimeUtil::GetYYMMDD(TimeUtil::GetTimeStamp(Utc(2009, 3, 5))), 90305);
}

TEST(TimeUtilTest, TimeZoneOffsetTexts) {
  // Only an offset above zero gets a plus, so zero reads "-00:00". Offsets that are not whole
  // hours keep their minutes: 345 is 5 hours and 45 minutes.
  struct Case {
    int minutes;
    const char* text;
  } cases[] = {{0, "-00:00"}, {-330, "-05:30"}, {540, "+09:00"}, {345, "+05:45"}};
  for (const auto& c : cases) {
    FixedClock clock(Utc(2026, 6, 1, 12), TimeSpan::FromSeconds(c.minutes * 60));
    EXPECT_EQ(TimeUtil::GetTimeZoneOffset(), c.text);
  }
}

TEST(TimeUtilTest, RemainIsNegativeOncePassed) {
  FixedClock clock(Utc(2026, 1, 1, 12));
  EXPECT_EQ(TimeUtil::GetRemain(Utc(2026, 1, 1, 12, 1)), 60);
  EXPECT_EQ(TimeUtil::GetRemain(Utc(2026, 1, 1, 11, 59)), -60);
}

TEST(TimeUtilTest, ExactParsing) {
  DateTime d = TimeUtil::GetDateTimeFromYYYYMMDD("20261218");
  // The text names no zone, so the kind is left open and not taken for UTC or local time.
  EXPECT_EQ(d.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(d.Format("yyyy-MM-dd HH:mm:ss"), "2026-12-18 00:00:00");
  EXPECT_EQ(TimeUtil::GetDateTime("2026-02-03 04:05", "yyyy-MM-dd HH:mm").Format("yyyyMMddHHmm"), "202602030405");
  // Wrong lengths, separators the format does not have, month 13 and 30 February all throw;
  // nothing is adjusted to a nearby date.
  for (const char* bad : {"2026121", "202612180", "20261318", "2026-12-18", "20260230", ""})
    EXPECT_THROW(TimeUtil::GetDateTimeFromYYYYMMDD(bad), FormatError) << bad;
}

TEST(DateTimeTest, RoundTripTextsKeepTheirKind) {
  // Pins the offset that the Local case writes as +02:00; otherwise its text would depend on the
  // machine.
  FixedClock clock(Utc(2026, 1, 1), TimeSpan::FromSeconds(2 * 3600));
  struct Case {
    DateTime value;
    const char* text;
  } cases[] = {
      {DateTime(2026, 12, 18, 9, 5, 3, DateTimeKind::Utc, 1234567), "2026-12-18T09:05:03.1234567Z"},
      {DateTime(2026, 12, 18, 9, 5, 3, DateTimeKind::Unspecified), "2026-12-18T09:05:03.0000000"},
      {DateTime(2026, 12, 18, 9, 5, 3, DateTimeKind::Local), "2026-12-18T09:05:03.0000000+02:00"},
      {DateTime(0, DateTimeKind::Unspecified), "0001-01-01T00:00:00.0000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.ToRoundTrip(), c.text);
    DateTime back = DateTime::ParseRoundTrip(c.text);
    EXPECT_EQ(back.Ticks(), c.value.Ticks()) << c.text;
    // Ticks alone carry no zone, so the kind is compared as well.
    EXPECT_EQ(back.Kind(), c.value.Kind()) << c.text;
  }
  EXPECT_THROW(DateTime::ParseRoundTrip("2026-12-18"), FormatError);
  // The offset needs its colon.
  EXPECT_THROW(DateTime::ParseRoundTrip("2026-12-18T09:05:03.0000000+0200"), FormatError);
}

TEST(DateTimeTest, FractionsAreCutNotRounded) {
  DateTime d(2026, 1, 1, 9, 5, 3, DateTimeKind::Local, 1234567);
  // Five places of 1234567 are 12345; rounding would have given 12346.
  EXPECT_EQ(d.Format("HH:mm:ss fffff"), "09:05:03 12345");
  EXPECT_EQ(d.Format("yyyy-MM-dd HHmmss"), "2026-01-01 090503");
}

TEST(TimeSpanTest, ConstantFormatRoundTrips) {
  // Days appear, followed by a dot, only when there are some, and a fraction has seven digits, one
  // per tick place: 5 ticks are .0000005. One minus covers the whole value, so -90 minutes reads
  // "-01:30:00".
  struct Case {
    std::int64_t ticks;
    const char* text;
  } cases[] = {{0, "00:00:00"},
               {TimeSpan::TicksPerSecond * 3661, "01:01:01"},
               {TimeSpan::TicksPerDay * 2 + TimeSpan::TicksPerSecond + 5, "2.00:00:01.0000005"},
               {-(TimeSpan::TicksPerMinute * 90), "-01:30:00"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TimeSpan(c.ticks).ToString(), c.text);
    EXPECT_EQ(TimeSpan::Parse(c.text).Ticks(), c.ticks) << c.text;
  }
  // Hours end at 23 and minutes at 59, and an eighth fraction digit would be finer than a tick.
  for (const char* bad : {"", "1:2", "24:00:00", "00:60:00", "x", "00:00:00.12345678"})
    EXPECT_THROW(TimeSpan::Parse(bad), FormatError) << bad;
}

}  // namespace
}  // namespace Korvi
