#pragma once
// A signed duration in 100-nanosecond ticks, the unit the stored date and
// time-span texts are written in.

#include <cstdint>
#include <string>
#include <string_view>

namespace Korvi {

class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
  static constexpr TimeSpan FromSeconds(std::int64_t s) { return TimeSpan(s * TicksPerSecond); }
  static constexpr TimeSpan FromMilliseconds(std::int64_t ms) { return TimeSpan(ms * TicksPerMillisecond); }
  static constexpr TimeSpan FromDays(std::int64_t d) { return TimeSpan(d * TicksPerDay); }
  static constexpr TimeSpan Zero() { return TimeSpan(); }

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

  /// The constant format: [-][d.]hh:mm:ss[.fffffff] (seven fraction digits when there is a fraction).
  std::string ToString() const;
  /// Reads the constant format back. Throws Korvi::FormatError for anything else
  /// and Korvi::OverflowError for a span outside the tick range.
  static TimeSpan Parse(std::string_view text);

  friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;
  friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;
  friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks_ + b.ticks_); }
  friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks_ - b.ticks_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }

 private:
  std::int64_t ticks_ = 0;
};

}  // namespace Korvi
