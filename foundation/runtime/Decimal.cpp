/*
 * Builds, converts, compares and prints a decimal held as a 96-bit magnitude, a scale and a sign.
 * Construction from a double goes through printed decimal digits and ends in FromParts, which
 * enforces the limits on size and scale. Truncation, comparison and printing start from
 * Mantissa(), which joins the stored halves and the sign into one BigInteger, so their
 * intermediate results cannot overflow.
 */
#include "foundation/runtime/Decimal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/runtime/Errors.h"

namespace Korvi {

Decimal::Decimal(std::int64_t v) {
  negative_ = v < 0;
  // Negating in unsigned arithmetic also handles the smallest int64, whose magnitude 2^63 does not
  // fit the signed type.
  lo_ = negative_ ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

Decimal Decimal::FromParts(const BigInteger& mantissa, int scale) {
  if (scale < 0 || scale > 28) throw OverflowError("Value was either too large or too small for a Decimal.");
  const BigInteger mag = mantissa.sign() < 0 ? BigInteger(-mantissa) : mantissa;
  if (mag >> 96 != 0) throw OverflowError("Value was either too large or too small for a Decimal.");
  Decimal d;
  d.lo_ = (mag & BigInteger(0xFFFFFFFFFFFFFFFFull)).convert_to<std::uint64_t>();
  d.hi_ = (mag >> 64).convert_to<std::uint32_t>();
  d.scale_ = static_cast<std::uint8_t>(scale);
  d.negative_ = mantissa.sign() < 0;
  return d;
}

Decimal Decimal::FromDouble(double v, int significantDigits) {
  if (!std::isfinite(v) || std::fabs(v) >= 7.9228162514264338e28)
    throw OverflowError("Value was either too large or too small for a Decimal.");
  if (v == 0) return Decimal();
  const int digitsAfterPoint = significantDigits < 1 ? 0 : (significantDigits > 17 ? 16 : significantDigits - 1);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", digitsAfterPoint, v);
  // buf: [-]d.dddddddddddddde[+-]xx
  std::string s(buf);
  const auto e = s.find('e');
  int exp10 = std::atoi(s.c_str() + e + 1);
  std::string digits;
  for (std::size_t i = 0; i < e; ++i)
    if (s[i] >= '0' && s[i] <= '9') digits += s[i];
  // digits has digitsAfterPoint + 1 digits: value = digits x 10^(exp10 - digitsAfterPoint)
  int scale = digitsAfterPoint - exp10;
  // With 15 significant digits, 1.5 arrives as 15 digits with scale 14; dropping zeros leaves the
  // digits 15 and scale 1.
  while (!digits.empty() && digits.back() == '0' && scale > 0) {
    digits.pop_back();
    --scale;
  }
  // Boost reads text with a leading 0 as octal; v is not zero, so the first digit here is 1 to 9.
  BigInteger m(digits);
  if (scale < 0) {
    m *= BigPow10(static_cast<unsigned>(-scale));
    scale = 0;
  }
  if (scale > 28) {  // too small for 28 decimals: round half to even at the 28th
    const BigInteger div = BigPow10(static_cast<unsigned>(scale - 28));
    BigInteger q = m / div, r = m % div;
    // For 1.5e-28, q is 1, r is 5 and div is 10: a tie, and the odd q goes up to 2.
    if (r * 2 > div || (r * 2 == div && (q & 1) != 0)) ++q;
    m = q;
    scale = 28;
  }
  return FromParts(v < 0 ? BigInteger(-m) : m, scale);
}

BigInteger Decimal::Mantissa() const {
  BigInteger m = (BigInteger(hi_) << 64) | BigInteger(lo_);
  return negative_ ? BigInteger(-m) : m;
}

double Decimal::ToDouble() const { return std::strtod(ToInvariantString().c_str(), nullptr); }

BigInteger Decimal::Truncate() const { return Mantissa() / BigPow10(scale_); }

std::string Decimal::ToInvariantString() const {
  const BigInteger m = Mantissa();
  std::string digits = (m.sign() < 0 ? BigInteger(-m) : m).str();
  if (scale_ > 0) {
    // Ensures a digit before the point: mantissa 5 with scale 3 becomes 0005, then 0.005.
    if (digits.size() <= scale_) digits.insert(0, scale_ + 1 - digits.size(), '0');
    digits.insert(digits.size() - scale_, ".");
  }
  return (IsNegative() ? "-" : "") + digits;
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
  // Both sides are brought to the larger scale, so 1.5 and 1.50 compare as 150 and 150.
  const int s = std::max(a.scale_, b.scale_);
  const BigInteger x = a.Mantissa() * BigPow10(static_cast<unsigned>(s - a.scale_));
  const BigInteger y = b.Mantissa() * BigPow10(static_cast<unsigned>(s - b.scale_));
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace Korvi
