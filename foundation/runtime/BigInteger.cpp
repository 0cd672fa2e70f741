/*
 * Converts the big integer to and from doubles, decimal text and little-endian bytes, and adds
 * division that raises the family's own error for a zero divisor. These are free functions with no
 * shared state. The double conversions and the parser work on the magnitude and put the sign back
 * at the end, while the byte forms carry the sign as two's complement.
 */
#include "foundation/runtime/BigInteger.h"

#include <cmath>

#include "foundation/runtime/Errors.h"

namespace Korvi {

using boost::multiprecision::msb;

BigInteger BigIntegerFromDouble(double value) {
  if (!std::isfinite(value)) throw OverflowError("Value was either too large or too small for a BigInteger.");
  const double t = std::trunc(value);
  if (t == 0) return 0;
  int exp = 0;
  const double frac = std::frexp(std::fabs(t), &exp);  // |t| = frac * 2^exp, frac in [0.5, 1)
  // A double holds 53 significant bits, so frac * 2^53 is a whole number and the cast loses
  // nothing.
  const auto mant = static_cast<std::uint64_t>(std::ldexp(frac, 53));
  BigInteger r = mant;
  // For 5.0, frac is 0.625 and exp is 3, so mant is shifted right by 50 and gives 5. The bits
  // shifted out are zeros because t is already whole.
  if (exp >= 53)
    r <<= (exp - 53);
  else
    r >>= (53 - exp);
  return t < 0 ? BigInteger(-r) : r;
}

double BigIntegerToDouble(const BigInteger& value) {
  // msb needs a positive argument, so zero leaves here and negatives are negated first.
  if (value.is_zero()) return 0.0;
  const bool neg = value.sign() < 0;
  const BigInteger mag = neg ? BigInteger(-value) : value;
  const unsigned bits = msb(mag) + 1;
  double r;
  if (bits <= 53) {
    r = static_cast<double>(mag.convert_to<std::uint64_t>());
  } else {
    const unsigned shift = bits - 54;
    const BigInteger top = mag >> shift;  // 54 bits: 53 of mantissa and the rounding bit
    const bool sticky = shift > 0 && (mag & ((BigInteger(1) << shift) - 1)) != 0;
    std::uint64_t t = top.convert_to<std::uint64_t>();
    std::uint64_t m = t >> 1;
    // Rounds up above half, or at exactly half when m is odd: 2^53 + 1 gives 2^53, while 2^53 + 3
    // gives 2^53 + 4.
    if ((t & 1) && (sticky || (m & 1))) ++m;
    r = std::ldexp(static_cast<double>(m), static_cast<int>(shift) + 1);
  }
  return neg ? -r : r;
}

std::string BigIntegerToString(const BigInteger& value) { return value.str(); }

BigInteger BigIntegerParse(std::string_view text) {
  std::size_t i = 0, n = text.size();
  auto ws = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < n && ws(text[i])) ++i;
  while (n > i && ws(text[n - 1])) --n;
  bool neg = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) neg = text[i++] == '-';
  // Catches empty or blank text and a lone sign.
  if (i == n) throw FormatError("The value could not be parsed.");
  BigInteger r = 0;
  for (; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') throw FormatError("The value could not be parsed.");
    r = r * 10 + (text[i] - '0');
  }
  return neg ? BigInteger(-r) : r;
}

std::vector<std::uint8_t> BigIntegerToByteArray(const BigInteger& value) {
  std::vector<std::uint8_t> out;
  if (value.is_zero()) return {0};
  const bool neg = value.sign() < 0;
  // Two's complement of a negative v over k bytes is 2^(8k) + v; pick k just big enough.
  const BigInteger mag = neg ? BigInteger(-value) : value;
  const unsigned bits = msb(mag) + 1;
  unsigned bytes = bits / 8 + 1;  // room for the sign bit
  // For -128 the magnitude has 8 bits, so bytes is 2: 65536 - 128 is 0xFF80, and the trim below
  // drops the 0xFF to leave 0x80.
  BigInteger enc = neg ? BigInteger((BigInteger(1) << (8 * bytes)) + value) : mag;
  for (unsigned k = 0; k < bytes; ++k) {
    out.push_back(static_cast<std::uint8_t>((enc & 0xFF).convert_to<unsigned>()));
    enc >>= 8;
  }
  // Drop redundant sign bytes: 0x00 above a byte without its top bit, 0xFF above one with it.
  while (out.size() > 1) {
    const std::uint8_t last = out.back(), below = out[out.size() - 2];
    if ((last == 0x00 && !(below & 0x80)) || (last == 0xFF && (below & 0x80)))
      out.pop_back();
    else
      break;
  }
  return out;
}

BigInteger BigIntegerFromByteArray(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return 0;
  BigInteger r = 0;
  for (std::size_t k = bytes.size(); k-- > 0;) r = (r << 8) | bytes[k];
  // A set top bit in the last byte means negative: 0x80 alone reads as 128 - 256 = -128.
  if (bytes.back() & 0x80) r -= BigInteger(1) << (8 * bytes.size());
  return r;
}

BigInteger BigDiv(const BigInteger& a, const BigInteger& b) {
  if (b.is_zero()) throw DivideByZeroError();
  return a / b;
}

BigInteger BigMod(const BigInteger& a, const BigInteger& b) {
  if (b.is_zero()) throw DivideByZeroError();
  return a % b;
}

BigInteger BigPow10(unsigned exponent) { return boost::multiprecision::pow(BigInteger(10), exponent); }

}  // namespace Korvi
