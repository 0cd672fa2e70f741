#pragma once
// The runtime's 128-bit decimal: a 96-bit unsigned integer, a power-of-ten
// scale from 0 to 28 and a sign. Only what the value conversions and the
// numeric wrapper need: construction, conversion, comparison and text.
// The scale is kept (1.50 stays 1.50 and prints so), as the runtime does.

#include <compare>
#include <cstdint>
#include <string>

#include "foundation/runtime/BigInteger.h"

namespace Korvi {

class Decimal {
 public:
  Decimal() = default;
  Decimal(std::int64_t v);  // NOLINT: implicit like the runtime's widening
  /// mantissa x 10^-scale with a sign; OverflowError when the mantissa needs more than 96 bits or scale > 28.
  static Decimal FromParts(const BigInteger& mantissa, int scale);
  /// The runtime's conversion from a double: rounded to 15 significant digits (7 for a
  /// float, by passing 7); OverflowError outside the range or for NaN.
  static Decimal FromDouble(double v, int significantDigits = 15);

  /// Signed mantissa (the value is Mantissa() x 10^-Scale()).
  BigInteger Mantissa() const;
  int Scale() const noexcept { return scale_; }
  bool IsNegative() const noexcept { return negative_ && hi_ | lo_; }

  double ToDouble() const;
  /// Truncated toward zero.
  BigInteger Truncate() const;
  /// Digits with "." before the last Scale() digits (invariant form, no grouping).
  std::string ToInvariantString() const;

  friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return Compare(a, b) <=> 0; }
  static int Compare(const Decimal& a, const Decimal& b);

 private:
  std::uint64_t lo_ = 0;  // low 64 bits of the 96-bit magnitude
  std::uint32_t hi_ = 0;  // high 32 bits
  std::uint8_t scale_ = 0;
  bool negative_ = false;
};

}  // namespace Korvi
