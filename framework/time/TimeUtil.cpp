/*
 * Turns clock readings and second counts into timestamps, day boundaries and display texts.
 * Clock-based helpers start from DateTime::UtcNow, and the day helpers reach midnight by
 * formatting a date to its day text and parsing it back. Whole-second differences go through one
 * rounding helper, while float durations are floored and then handed to the integer overloads.
 * Formats supplied to the short text pass through displayTextResolver before they are filled in.
 */
#include "framework/time/TimeUtil.h"

#include <cmath>
#include <cstdlib>

#include "foundation/runtime/Errors.h"
#include "foundation/text/CompositeFormat.h"
#include "foundation/text/NumberParser.h"

namespace Korvi {
namespace {

// Halves to even, as every whole-second count of this class is rounded.
std::int64_t RoundSeconds(double seconds) {
  // The bound lies just under the 64-bit maximum, so the cast below stays defined; NaN and
  // infinity are rejected by the first test.
  if (!std::isfinite(seconds) || std::fabs(seconds) > 9.2e18) throw OverflowError();
  return static_cast<std::int64_t>(std::nearbyint(seconds));
}

std::string Two(int v) { return Format("{0:00}", v); }

int FloorToInt(float seconds) {
  double f = std::floor(static_cast<double>(seconds));
  // Written as a negated range so that NaN, which fails both comparisons, also throws instead of
  // reaching the cast.
  if (!(f >= -2147483648.0 && f <= 2147483647.0)) throw OverflowError();
  return static_cast<int>(f);
}

std::string Resolve(std::string_view format) { return TimeUtil::displayTextResolver(format); }

}  // namespace

engine::Hook<std::string(std::string_view)> TimeUtil::displayTextResolver{
    "TimeUtil::displayTextResolver", [](std::string_view format) { return std::string(format); }};

DateTime TimeUtil::UNIX_EPOCH() { return DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc); }

const std::map<std::string, std::string>& TimeUtil::TIMEAGO_STRINGS() {
  // Built once, on the first call. ConvertTimeAgo looks entries up with at(), which throws for a
  // missing key, so a renamed key must be changed there too.
  static const std::map<std::string, std::string> table{
      {"prefixAgo", ""},
      {"prefixFromNow", ""},
      {"suffixAgo", "ago"},
      {"suffixFromNow", "from now"},
      {"seconds", "less than a minute"},
      {"minute", "about a minute"},
      {"minutes", "{0} minutes"},
      {"hour", "about an hour"},
      {"hours", "about {0} hours"},
      {"day", "a day"},
      {"days", "{0} days"},
      {"wordSeparator", " "},
  };
  return table;
}

std::int64_t TimeUtil::GetTimeStamp() { return GetTimeStamp(DateTime::UtcNow()); }

std::int64_t TimeUtil::GetTimeStamp(const DateTime& date) { return RoundSeconds((date - UNIX_EPOCH()).TotalSeconds()); }

double TimeUtil::GetTimeStampMS() { return (DateTime::UtcNow() - UNIX_EPOCH()).TotalSeconds(); }

DateTime TimeUtil::ConvertTimeStampToDateTime(std::int64_t seconds) { return UNIX_EPOCH().AddSeconds(seconds); }

std::string TimeUtil::GetTimeZoneOffset() {
  DateTime utc = DateTime::UtcNow();
  DateTime local = utc.ToLocalTime();
  std::int64_t offset = RoundSeconds((local - utc).TotalMinutes());
  std::string sign = offset > 0 ? "+" : "-";
  // Splitting the magnitude keeps the sign out of both fields: an offset of -210 minutes has
  // magnitude 210, giving 3 and 30, and is written "-03:30".
  std::int64_t magnitude = std::llabs(offset);
  return Format("{0}{1:00}:{2:00}", sign, magnitude / 60, magnitude % 60);
}

int TimeUtil::GetYYMMDD() {
  // The digits are read as one decimal number, so year, month and day occupy two decimal places
  // each and later days of the same century compare greater.
  return static_cast<int>(NumberParser::ParseInteger<int>(DateTime::UtcNow().Format("yyMMdd"), Culture::Invariant()));
}

int TimeUtil::GetYYMMDD(std::int64_t seconds) {
  return static_cast<int>(
      NumberParser::ParseInteger<int>(ConvertTimeStampToDateTime(seconds).Format("yyMMdd"), Culture::Invariant()));
}

std::string TimeUtil::GetYYYYMMDD() { return DateTime::UtcNow().Format("yyyyMMdd"); }

DateTime TimeUtil::GetDateTimeFromYYYYMMDD(std::string_view date) { return DateTime::ParseExact(date, "yyyyMMdd"); }

DateTime TimeUtil::GetDateTime(std::string_view date, std::string_view format) {
  return DateTime::ParseExact(date, format);
}

DateTime TimeUtil::GetYesterday() { return GetDay(-1); }
DateTime TimeUtil::GetTomorrow() { return GetDay(1); }

DateTime TimeUtil::GetDay(int offsetDay) {
  // The round trip through the day text discards the time of day, leaving midnight of the shifted
  // UTC day.
  return GetDateTimeFromYYYYMMDD(DateTime::UtcNow().AddDays(offsetDay).Format("yyyyMMdd"));
}

std::int64_t TimeUtil::GetTodayRemain() { return RoundSeconds((GetTomorrow() - DateTime::UtcNow()).TotalSeconds()); }

std::int64_t TimeUtil::GetRemain(const DateTime& date) {
  return RoundSeconds((date - DateTime::UtcNow()).TotalSeconds());
}

std::string TimeUtil::ConvertTimeAgo(int seconds) {
  const auto& t = TIMEAGO_STRINGS();
  // The argument says how long ago something happened, so a negative count lies in the future.
  const bool future = seconds < 0;
  const std::string& prefix = t.at(future ? "prefixFromNow" : "prefixAgo");
  const std::string& suffix = t.at(future ? "suffixFromNow" : "suffixAgo");
  // Widened before taking the magnitude, because the smallest int has no positive counterpart in
  // int.
  const std::int64_t s = std::llabs(static_cast<std::int64_t>(seconds));
  std::string middle;
  auto pick = [&](std::int64_t n, const char* one, const char* many) {
    // A count of exactly one uses the fixed phrase; other counts are inserted into the plural
    // pattern.
    middle = n == 1 ? t.at(one) : Format(t.at(many), n);
  };
  // The comparisons are strict, so an exact boundary stays in the smaller unit: 86400 gives "about
  // 24 hours" and 3600 gives "60 minutes". Division truncates, so 90000 counts as one day and
  // reads "a day".
  if (s > DT_DAY) {
    pick(s / DT_DAY, "day", "days");
  } else if (s > DT_HOUR) {
    pick(s / DT_HOUR, "hour", "hours");
  } else if (s < 61) {
    middle = t.at("seconds");
  } else {
    pick(s / DT_MINUTE, "minute", "minutes");
  }
  const std::string& sep = t.at("wordSeparator");
  return prefix + sep + middle + sep + suffix;
}

std::string TimeUtil::ConvertTime_HHMMSS(int seconds, bool forceDisplayHours, bool forcePositive) {
  // The dashes stand in for a negative time only when the caller passes forcePositive as false;
  // its default is true.
  if (seconds < 0 && !forcePositive) return forceDisplayHours ? "--:--:--" : "--:--";
  if (seconds == 0) return forceDisplayHours ? "00:00:00" : "00:00";
  // C++ division truncates toward zero and the remainder keeps the sign, as wanted.
  int h = seconds / 3600;
  int m = (seconds / 60) % 60;
  int s = seconds % 60;
  // Hours are not wrapped into days, so 90000 seconds reads "25:00:00", while 3599 without forced
  // hours reads "59:59".
  if (h > 0 || forceDisplayHours) return Two(h) + ":" + Two(m) + ":" + Two(s);
  return Two(m) + ":" + Two(s);
}

std::string TimeUtil::ConvertTime_HHMMSS(float seconds, bool forceDisplayHours) {
  // Flooring means a timer at 59.9 shows "00:59". Passing true for forcePositive keeps the dash
  // placeholder out of the float form.
  return ConvertTime_HHMMSS(FloorToInt(seconds), forceDisplayHours, true);
}

std::string TimeUtil::ConvertTime_Short(int seconds, std::string_view formatD, std::string_view formatH,
                                        std::string_view formatM, std::string_view formatS) {
  if (seconds <= 0) return "";
  auto choose = [](std::string_view given, const char* fallback) {
    // Built-in patterns skip the resolver, so they work whether or not one is installed.
    return given.empty() ? std::string(fallback) : Resolve(given);
  };
  // Units are tried from largest to smallest and the first with a non-zero count wins; the
  // remainder is dropped, so 90000 gives "1D" and 3599 gives "59M".
  if (int days = seconds / DT_DAY; days >= 1) return Format(choose(formatD, "{0}D"), days);
  if (int hours = seconds / DT_HOUR; hours >= 1) return Format(choose(formatH, "{0}H"), hours);
  if (int minutes = seconds / DT_MINUTE; minutes >= 1) return Format(choose(formatM, "{0}M"), minutes);
  return Format(choose(formatS, "{0}S"), seconds);
}

std::string TimeUtil::ConvertTime_Short(float seconds, std::string_view formatD, std::string_view formatH,
                                        std::string_view formatM, std::string_view formatS) {
  // Flooring comes before the zero test, so a remaining 0.9 seconds already gives an empty text.
  return ConvertTime_Short(FloorToInt(seconds), formatD, formatH, formatM, formatS);
}

}  // namespace Korvi
