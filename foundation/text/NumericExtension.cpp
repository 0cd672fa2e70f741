/*
 * Formats counts for display and supplies small float and big-integer helpers. The longest path is
 * the big-integer FormatNumber: it finds a rounded decimal exponent, divides by a power of 1000
 * through DivideAndReturnDouble, and appends the suffix that GetExponent looks up. The constants
 * and the suffix table are function statics, built on first use and only read afterwards.
 */
#include "foundation/text/NumericExtension.h"

#include <cmath>

#include "foundation/runtime/Checked.h"
#include "foundation/runtime/Errors.h"
#include "foundation/text/GlobalizationUtil.h"
#include "foundation/text/NumberFormatter.h"
#include "foundation/text/NumberParser.h"

namespace Korvi {
namespace {

// Used both as the scaling power in DoublePrecision and as the pass count in
// DivideAndReturnDouble; the two must agree or quotients come out wrong by powers of ten.
constexpr int kDoubleMaxScale = 308;

const BigInteger& DoublePrecision() {
  static const BigInteger v = BigPow10(kDoubleMaxScale);
  return v;
}
const BigInteger& DoubleMaxValue() {
  // The largest finite double, exactly: a 53-bit mantissa of ones shifted up by 971 bits.
  static const BigInteger v = (BigInteger(1) << 971) * ((BigInteger(1) << 53) - 1);
  return v;
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // cannot loop.
  for (std::size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
    s.replace(pos, from.size(), to);
}

}  // namespace

const std::array<std::string, 83>& NumericExtension::exponents() {
  // Five fixed entries plus 3 * 26 letter pairs fill the 83 slots exactly, with "aa" at index 5
  // and "cz" at 82.
  static const std::array<std::string, 83> table = [] {
    std::array<std::string, 83> t;
    t[0] = "";
    t[1] = "K";
    t[2] = "M";
    t[3] = "B";
    t[4] = "T";
    std::size_t i = 5;
    for (char a = 'a'; a <= 'c'; ++a)
      for (char b = 'a'; b <= 'z'; ++b) t[i++] = std::string{a, b};
    return t;
  }();
  return table;
}

bool NumericExtension::SafeEquals(float a, float b, float threshold) { return std::fabs(a - b) <= threshold; }

float NumericExtension::MapRange(float n, float min1, float max1, float min2, float max2) {
  return (n - min1) / (max1 - min1) * (max2 - min2) + min2;
}

int NumericExtension::MapRange(int n, int min1, int max1, int min2, int max2) {
  const float a = static_cast<float>(WrapSub(n, min1));
  const float b = static_cast<float>(WrapSub(max2, min2));
  const float span = static_cast<float>(max1) - static_cast<float>(min1);
  return RoundToInt32(static_cast<double>(a / span * b + static_cast<float>(min2)));
}

std::string NumericExtension::FormatNumber(int n) {
  return NumberFormatter::Format(n, "N0", GlobalizationUtil::DisplayCulture());
}

std::string NumericExtension::FormatNumber(const BigInteger& n) {
  // Negative values of any size also take this branch and never get a suffix.
  if (n < 1000000) return NumberFormatter::Format(n, "N0", GlobalizationUtil::DisplayCulture());
  const Culture& current = Culture::Current();
  // Rounding happens before the exponent is read: 999,999,999 gives "1.000E+009", so e is 9 and
  // the result is in "B" rather than 1000 "M".
  const std::string e3 = NumberFormatter::Format(n, "E3", current);
  const auto at = e3.find('E');
  int e = static_cast<int>(std::floor(NumberParser::ParseFloat(e3.substr(at + 1), current)));
  if (e < 0) e = 0;
  const bool fixed = GlobalizationUtil::isFixedNumberDecimalSeparator();
  // For 12,345,678, e is 7 and rounds down to 6, so the quotient is 12.345678, written with three
  // decimals before the "M".
  const BigInteger divisor = BigPow10(static_cast<unsigned>(RoundTo(e, 3)));
  const double m = DivideAndReturnDouble(n, divisor);
  std::string text = NumberFormatter::Format(m, "N3", current);
  if (!fixed) {
    ReplaceAll(text, ".", ",");
  } else {
    const Culture& saved = *GlobalizationUtil::currentCultureInfo();
    ReplaceAll(text, saved.numberDecimalSeparator, saved.numberGroupSeparator);
  }
  return text + GetExponent(e);
}

int NumericExtension::RoundTo(int n, int to) { return WrapMul(to, Div(n, to)); }

const std::string& NumericExtension::GetExponent(int exp) {
  const int index = exp / 3;
  if (index < 0 || index >= static_cast<int>(exponents().size())) throw OutOfRangeError();
  return exponents()[static_cast<std::size_t>(index)];
}

bool NumericExtension::SafeCastToDouble(const BigInteger& value) {
  return -DoubleMaxValue() <= value && value <= DoubleMaxValue();
}

double NumericExtension::DivideAndReturnDouble(const BigInteger& x, const BigInteger& y) {
  if (SafeCastToDouble(x) && SafeCastToDouble(y)) return BigIntegerToDouble(x) / BigIntegerToDouble(y);
  const bool negative = (x < 0 && y > 0) || (x > 0 && y < 0);
  // Scaling x by 10^308 keeps fraction digits through the integer division. Each of the 308 passes
  // then removes one factor of ten, from q while it is too big for a double and from result
  // afterwards. For 10^400 / 10^390, q starts at 10^318, ten passes bring it to 10^308, and the
  // other 298 leave 10^10.
  BigInteger q = BigDiv(x * DoublePrecision(), y);
  if (q == 0) return negative ? -0.0 : 0.0;
  double result = 0;
  bool converted = false;
  for (int pass = 0; pass < kDoubleMaxScale; ++pass) {
    if (!converted) {
      if (SafeCastToDouble(q)) {
        result = BigIntegerToDouble(q);
        converted = true;
      } else {
        q /= 10;
      }
    }
    result /= 10;
  }
  if (!converted) return negative ? -INFINITY : INFINITY;
  return result;
}

int NumericExtension::BitCount(const BigInteger& value) {
  // The last byte is treated as the highest one: bytes {0xC8, 0x00} give 8 + 0 = 8. A total of
  // zero is reported as 1.
  const auto bytes = BigIntegerToByteArray(value);
  const std::uint8_t last = bytes.back();
  int count = 8 * static_cast<int>(bytes.size() - 1);
  for (int k = 7; k >= 0; --k) {
    if (last & (1u << k)) {
      count += k + 1;
      break;
    }
  }
  return count == 0 ? 1 : count;
}

BigInteger NumericExtension::ModInverse(const BigInteger& value, const BigInteger& mod) {
  BigInteger t0 = 0, t1 = 1, r = mod, a = value;
  // Extended Euclid: t0 and t1 times value stay congruent to r and a modulo mod. For 3 modulo 7,
  // t0 ends at -2, which the last step lifts to 5, and 3 * 5 = 15 leaves 1. The result is an
  // inverse only when value and mod are coprime.
  while (a > 0) {
    const BigInteger quotient = r / a, remainder = r % a;
    const BigInteger next = t0 - quotient * t1;
    t0 = t1;
    t1 = next;
    r = a;
    a = remainder;
  }
  const BigInteger result = BigMod(t0, mod);
  if (result < 0) return BigMod(result + mod, mod);
  return result;
}

}  // namespace Korvi
