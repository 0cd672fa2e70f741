#pragma once
// A date and time as 100-nanosecond ticks since 0001-01-01 00:00 (proleptic
// Gregorian) with a kind (UTC, local or unspecified), the form the stored
// date texts and the timestamps are computed from. Differences of two
// values take their clock readings as they are, whatever their kinds.
//
// "Now" comes from a clock that tests can replace (SetClock), together with
// the local offset from UTC.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/time/TimeSpan.h"

namespace Korvi {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  constexpr DateTime() = default;
  /// Throws Korvi::ArgumentOutOfRangeError for ticks outside 0..MaxTicks.
  explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  /// Throws Korvi::ArgumentOutOfRangeError for a date or time that does not exist.
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
           DateTimeKind kind = DateTimeKind::Unspecified, std::int64_t fractionTicks = 0);

  static DateTime UtcNow();
  static DateTime Now();

  /// Replaces the clock (UTC ticks) and the local offset of a UTC instant; null
  /// restores the system's. For tests and for the fake clock.
  static void SetClock(std::function<std::int64_t()> utcTicks,
                       std::function<TimeSpan(std::int64_t utcTicks)> localOffset = nullptr);
  /// The local offset from UTC at the given UTC instant.
  static TimeSpan LocalOffset(std::int64_t utcTicks);

  std::int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks_ % TimeSpan::TicksPerDay / TimeSpan::TicksPerHour); }
  int Minute() const { return static_cast<int>(ticks_ % TimeSpan::TicksPerHour / TimeSpan::TicksPerMinute); }
  int Second() const { return static_cast<int>(ticks_ % TimeSpan::TicksPerMinute / TimeSpan::TicksPerSecond); }
  /// Ticks within the second, 0 to 9,999,999.
  std::int64_t FractionTicks() const { return ticks_ % TimeSpan::TicksPerSecond; }
  DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

  DateTime AddTicks(std::int64_t ticks) const { return DateTime(ticks_ + ticks, kind_); }
  DateTime AddDays(int days) const { return AddTicks(days * TimeSpan::TicksPerDay); }
  DateTime AddSeconds(std::int64_t seconds) const { return AddTicks(seconds * TimeSpan::TicksPerSecond); }

  /// Local and unspecified values are taken as local time.
  DateTime ToUniversalTime() const;
  /// UTC and unspecified values are taken as UTC.
  DateTime ToLocalTime() const;

  /// Custom pattern: yyyy yy MM M dd d HH H mm m ss s f..fffffff, "'" quotes,
  /// any other character literal.
  std::string Format(std::string_view pattern) const;
  /// The round-trip form: yyyy-MM-ddTHH:mm:ss.fffffff, then "Z" for UTC, the
  /// local offset (+hh:mm) for local time, nothing for unspecified.
  std::string ToRoundTrip() const;
  /// Reads the round-trip form keeping its kind (an offset gives local time).
  /// Throws Korvi::FormatError for anything else.
  static DateTime ParseRoundTrip(std::string_view text);
  /// Reads `text` exactly in `pattern` (digits tokens of Format); the result is
  /// unspecified. Throws Korvi::FormatError when it does not match or names no date.
  static DateTime ParseExact(std::string_view text, std::string_view pattern);

  friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.ticks_ - b.ticks_); }
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

 private:
  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace Korvi
