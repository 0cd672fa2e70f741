/*
 * Converts tick counts to the constant text format and back. Both directions work on an unsigned
 * magnitude and handle the sign separately. Parsing walks one position through the text, checks
 * the field ranges once everything is read, and only then combines the fields into ticks.
 * Malformed text and spans that are too long raise different errors.
 */
#include "framework/time/TimeSpan.h"

#include <cstdio>
#include <limits>

#include "foundation/runtime/Errors.h"

namespace Korvi {
namespace {

std::string Pad(std::uint64_t v, int width) {
  std::string s = std::to_string(v);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return s;
}

// Reads digits at text[pos]; at least one, at most maxDigits (0: unlimited).
bool ReadNumber(std::string_view text, std::size_t& pos, std::uint64_t& value, int& digits, int maxDigits = 0) {
  value = 0;
  digits = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && (maxDigits == 0 || digits < maxDigits)) {
    // Stops while value * 10 + 9 still fits in 64 bits. Only the unlimited first field can get
    // this far, and Parse reports it as a format error.
    if (value > (std::numeric_limits<std::uint64_t>::max() - 9) / 10) return false;
    value = value * 10 + static_cast<std::uint64_t>(text[pos] - '0');
    ++pos;
    ++digits;
  }
  return digits > 0;
}

}  // namespace

std::string TimeSpan::ToString() const {
  // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose magnitude does
  // not fit in the signed type.
  std::uint64_t t = ticks_ < 0 ? 0 - static_cast<std::uint64_t>(ticks_) : static_cast<std::uint64_t>(ticks_);
  std::uint64_t days = t / TicksPerDay;
  std::uint64_t rest = t % TicksPerDay;
  std::string out = ticks_ < 0 ? "-" : "";
  // The day part appears only when non-zero: 90061 seconds is written as 1.01:01:01.
  if (days != 0) out.append(std::to_string(days)).append(".");
  out.append(Pad(rest / TicksPerHour, 2)).append(":");
  out.append(Pad(rest % TicksPerHour / TicksPerMinute, 2)).append(":");
  out.append(Pad(rest % TicksPerMinute / TicksPerSecond, 2));
  if (rest % TicksPerSecond != 0) out.append(".").append(Pad(rest % TicksPerSecond, 7));
  return out;
}

TimeSpan TimeSpan::Parse(std::string_view text) {
  auto fail = [&]() -> TimeSpan {
    throw FormatError("String '" + std::string(text) + "' was not recognized as a valid TimeSpan.");
  };
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && text[pos] == '-') {
    negative = true;
    ++pos;
  }
  std::uint64_t first = 0, days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
  int digits = 0;
  if (!ReadNumber(text, pos, first, digits)) return fail();
  // The first number's meaning depends on what follows it: a dot makes it days, otherwise it is
  // hours and may have at most two digits.
  if (pos < text.size() && text[pos] == '.') {
    days = first;
    ++pos;
    if (!ReadNumber(text, pos, hours, digits, 2)) return fail();
  } else {
    hours = first;
    if (digits > 2) return fail();
  }
  // The bounds test must come first, because the second operand reads a character and advances
  // past it.
  if (pos >= text.size() || text[pos++] != ':' || !ReadNumber(text, pos, minutes, digits, 2)) return fail();
  if (pos >= text.size() || text[pos++] != ':' || !ReadNumber(text, pos, seconds, digits, 2)) return fail();
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    if (!ReadNumber(text, pos, fraction, digits, 7)) return fail();
    // Scales the digits up to ticks: ".5" reads as 5 with one digit, and six more multiplications
    // give 5000000.
    for (int i = digits; i < 7; ++i) fraction *= 10;
  }
  if (pos != text.size() || hours > 23 || minutes > 59 || seconds > 59) return fail();
  const std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  // Checking days before multiplying keeps the unsigned sum from wrapping, as the other fields add
  // less than one day. The total is then tested again because that remainder can still pass the
  // signed limit.
  if (days > limit / TicksPerDay) throw OverflowError("TimeSpan overflowed because the duration is too long.");
  std::uint64_t t =
      days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond + fraction;
  if (t > limit) throw OverflowError("TimeSpan overflowed because the duration is too long.");
  auto signedTicks = static_cast<std::int64_t>(t);
  return TimeSpan(negative ? -signedTicks : signedTicks);
}

}  // namespace Korvi
