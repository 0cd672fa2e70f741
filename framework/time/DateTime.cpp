/*
 * Represents a date and time as a count of 100-nanosecond ticks since 0001-01-01 plus a kind, and
 * converts it to and from calendar fields, zones and text. The constructors check ranges, and
 * arithmetic here ends in one of them, so results outside years 1 to 9999 throw. The clock and the
 * zone offset come from replaceable functions shared by all threads under one mutex. Format and
 * ParseExact walk a pattern in runs of equal letters, and the round-trip pair builds on them.
 */
#include "framework/time/DateTime.h"

#include <chrono>
#include <ctime>
#include <mutex>

#include "foundation/runtime/Errors.h"

namespace Korvi {
namespace {

// Days since 0001-01-01 of a civil date, and back (after H. Hinnant's civil algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last, so January and February belong to
  // the year before. For 1970-01-01 this gives y = 1969, day 306 of that year and a result of
  // 719162.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // The -3 is converted to unsigned and wraps, and the sum wraps back to m - 3. March becomes 0
  // and February 11.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;  // 719162: 0001-01-01 to 1970-01-01
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  std::int64_t z = days - 719162 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp is the month counted from March, so 10 and 11 are January and February, and the year line
  // below adds back the year that DaysFromCivil took off.
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The table is indexed without a check, so month must be 1 to 12.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Guards both sources below. They are copied under the lock and called after it is released, so a
// source may itself use DateTime without deadlocking.
std::mutex clockMutex;
std::function<std::int64_t()> clockSource;
std::function<TimeSpan(std::int64_t)> offsetSource;

std::int64_t SystemUtcTicks() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // Nanoseconds divided by 100 are ticks, shifted from the Unix epoch to year 1.
  return DateTime::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
}

TimeSpan SystemOffset(std::int64_t utcTicks) {
  std::time_t t = static_cast<std::time_t>((utcTicks - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is the offset east of UTC in force at that moment, daylight time included.
  return TimeSpan::FromSeconds(local.tm_gmtoff);
}

// Pads but never cuts: 7 at width 2 gives "07", 2024 at width 2 stays "2024". A minus sign comes
// on top of the width.
std::string Pad(std::int64_t v, int width) {
  std::string s = std::to_string(v < 0 ? -v : v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return v < 0 ? "-" + s : s;
}

[[noreturn]] void BadText(std::string_view text) {
  throw FormatError("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
}

std::size_t RunLength(std::string_view pattern, std::size_t i) {
  std::size_t n = 1;
  while (i + n < pattern.size() && pattern[i + n] == pattern[i]) ++n;
  return n;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > MaxTicks) throw ArgumentOutOfRangeError("ticks");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind,
                   std::int64_t fractionTicks)
    : kind_(kind) {
  // The month tests stand before DaysInMonth, because short-circuiting is what keeps its table
  // index in range.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 ||
      fractionTicks >= TimeSpan::TicksPerSecond)
    throw ArgumentOutOfRangeError("date", "Year, Month, and Day parameters describe an un-representable DateTime.");
  ticks_ = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * TimeSpan::TicksPerDay +
           hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
           fractionTicks;
}

// Passing an empty function for either argument brings back the system clock or the system offset.
void DateTime::SetClock(std::function<std::int64_t()> utcTicks, std::function<TimeSpan(std::int64_t)> localOffset) {
  std::lock_guard lock(clockMutex);
  clockSource = std::move(utcTicks);
  offsetSource = std::move(localOffset);
}

TimeSpan DateTime::LocalOffset(std::int64_t utcTicks) {
  std::function<TimeSpan(std::int64_t)> source;
  {
    std::lock_guard lock(clockMutex);
    source = offsetSource;
  }
  return source ? source(utcTicks) : SystemOffset(utcTicks);
}

DateTime DateTime::UtcNow() {
  std::function<std::int64_t()> source;
  {
    std::lock_guard lock(clockMutex);
    source = clockSource;
  }
  return DateTime(source ? source() : SystemUtcTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

int DateTime::Year() const {
  int y, m, d;
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, m, d);
  return d;
}

// An Unspecified value is treated as local time. LocalOffset expects UTC ticks, so a first lookup
// with the local ticks gives an approximate UTC moment, and a second lookup there gives the offset
// used. 12:00 at +02:00 becomes 10:00 UTC.
DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // The offset of the local reading itself is close enough away from a change of daylight time.
  TimeSpan offset = LocalOffset(ticks_ - LocalOffset(ticks_).Ticks());
  return DateTime(ticks_ - offset.Ticks(), DateTimeKind::Utc);
}

// Here an Unspecified value is treated as UTC, the opposite of ToUniversalTime, so calling both on
// such a value shifts it in different directions.
DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ticks_ + LocalOffset(ticks_).Ticks(), DateTimeKind::Local);
}

std::string DateTime::Format(std::string_view pattern) const {
  int y, mo, d;
  CivilFromDays(ticks_ / TimeSpan::TicksPerDay, y, mo, d);
  std::string out;
  for (std::size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    // Quoted text is copied without reading its letters as fields. There is no escape for a quote,
    // and two quotes in a row add nothing.
    if (c == '\'') {
      std::size_t end = pattern.find('\'', i + 1);
      if (end == std::string_view::npos) throw FormatError("unterminated quote in date format");
      out.append(pattern.substr(i + 1, end - i - 1));
      i = end + 1;
      continue;
    }
    std::size_t n = RunLength(pattern, i);
    int w = static_cast<int>(n);
    switch (c) {
      case 'y':
        // One or two letters give the year within its century, so 2005 is "5" for y and "05" for
        // yy; longer runs print the full year.
        out += n <= 2 ? Pad(y % 100, w) : Pad(y, w);
        break;
      case 'M':
        out += Pad(mo, w);
        break;
      case 'd':
        out += Pad(d, w);
        break;
      case 'H':
        out += Pad(Hour(), w);
        break;
      case 'm':
        out += Pad(Minute(), w);
        break;
      case 's':
        out += Pad(Second(), w);
        break;
      case 'f': {
        // A second has ten million ticks, hence seven digits at most. Padding keeps leading zeros:
        // 50000 ticks under fff are cut to 5 and printed as "005".
        if (n > 7) throw FormatError("too many fraction digits in date format");
        std::int64_t f = FractionTicks();
        for (std::size_t k = n; k < 7; ++k) f /= 10;  // cut, not rounded
        out += Pad(f, w);
        break;
      }
      default:
        out.append(n, c);
    }
    i += n;
  }
  return out;
}

std::string DateTime::ToRoundTrip() const {
  std::string out = Format("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff");
  if (kind_ == DateTimeKind::Utc) {
    out += "Z";
  } else if (kind_ == DateTimeKind::Local) {
    // The offset is looked up at the UTC moment, and the sign is written before it is dropped:
    // -210 minutes becomes "-03:30".
    std::int64_t minutes = LocalOffset(ToUniversalTime().Ticks()).Ticks() / TimeSpan::TicksPerMinute;
    out += minutes < 0 ? "-" : "+";
    if (minutes < 0) minutes = -minutes;
    out += Pad(minutes / 60, 2) + ":" + Pad(minutes % 60, 2);
  }
  return out;
}

DateTime DateTime::ParseRoundTrip(std::string_view text) {
  // 27 is the length of the date and time with seven fraction digits; whatever follows is the
  // zone.
  if (text.size() < 27) BadText(text);
  DateTime value = ParseExact(text.substr(0, 27), "yyyy-MM-ddTHH:mm:ss.fffffff");
  std::string_view zone = text.substr(27);
  if (zone.empty()) return value;
  // Z keeps the value as Utc, and no zone at all leaves it Unspecified. A numeric offset ends as
  // Local in this machine's zone, whatever offset the text carried.
  if (zone == "Z") return DateTime(value.ticks_, DateTimeKind::Utc);
  if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':') BadText(text);
  // Reading the offset as a time on the first day makes its ticks equal the offset itself and
  // limits it to 23:59. For "12:00+05:30" the 5.5 hours are subtracted, giving 06:30 UTC.
  DateTime offset = ParseExact(std::string("0001-01-01 ") + std::string(zone.substr(1)), "yyyy-MM-dd HH:mm");
  std::int64_t offsetTicks = offset.ticks_ * (zone[0] == '-' ? -1 : 1);
  std::int64_t utc = value.ticks_ - offsetTicks;
  if (utc < 0 || utc > MaxTicks) BadText(text);
  return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view pattern) {
  // Fields the pattern leaves out keep these values, so a date-only pattern gives midnight.
  int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0;
  std::int64_t frac = 0;
  std::size_t pos = 0;
  // Reads as many digits as it can up to maxCount and moves pos. A single M accepts "3" or "12",
  // while MM insists on two digits.
  auto digits = [&](std::size_t minCount, std::size_t maxCount) {
    std::int64_t v = 0;
    std::size_t count = 0;
    while (count < maxCount && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      v = v * 10 + (text[pos] - '0');
      ++pos;
      ++count;
    }
    if (count < minCount) BadText(text);
    return v;
  };
  for (std::size_t i = 0; i < pattern.size();) {
    char c = pattern[i];
    std::size_t n = RunLength(pattern, i);
    switch (c) {
      case 'y':
        if (n <= 2) {
          y = 2000 + static_cast<int>(digits(n, 2));  // two-digit years read in this century
        } else {
          // Four letters take exactly four digits, which lets yyyyMMdd split "20240305" without
          // separators.
          y = static_cast<int>(digits(n, n == 4 ? 4 : 5));
        }
        break;
      case 'M':
        mo = static_cast<int>(digits(n, 2));
        break;
      case 'd':
        d = static_cast<int>(digits(n, 2));
        break;
      case 'H':
        h = static_cast<int>(digits(n, 2));
        break;
      case 'm':
        mi = static_cast<int>(digits(n, 2));
        break;
      case 's':
        s = static_cast<int>(digits(n, 2));
        break;
      case 'f': {
        if (n > 7) BadText(text);
        frac = digits(n, n);
        // Scales to ticks: "123" under fff becomes 1230000.
        for (std::size_t k = n; k < 7; ++k) frac *= 10;
        break;
      }
      case '\'': {
        std::size_t end = pattern.find('\'', i + 1);
        if (end == std::string_view::npos) BadText(text);
        std::string_view literal = pattern.substr(i + 1, end - i - 1);
        if (text.substr(pos, literal.size()) != literal) BadText(text);
        pos += literal.size();
        i = end + 1;
        // Goes on with the outer loop, skipping the i += n below, since i already stands past the
        // closing quote.
        continue;
      }
      default:
        for (std::size_t k = 0; k < n; ++k)
          if (pos >= text.size() || text[pos++] != c) BadText(text);
    }
    i += n;
  }
  // Text left over after the pattern is an error, not ignored.
  if (pos != text.size()) BadText(text);
  // Digits can be well formed and still name no real date, such as 2023-02-30; the constructor's
  // range error is turned into the same FormatError as other bad text.
  try {
    return DateTime(y, mo, d, h, mi, s, DateTimeKind::Unspecified, frac);
  } catch (const ArgumentOutOfRangeError&) {
    BadText(text);
  }
}

}  // namespace Korvi
