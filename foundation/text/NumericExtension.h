#pragma once
// Display texts for counts ("N0", or a short mantissa with a letter suffix for
// big integers: 1,234,567 becomes "1,235M"), tolerance compares and range
// tests, an exact-as-possible big-integer division into a double, a bit count
// and a modular inverse.

#include <array>
#include <string>

#include "foundation/runtime/BigInteger.h"

namespace Korvi {

class NumericExtension {
 public:
  static bool SafeEquals(float a, float b, float threshold);
  static bool Tolerance(float n, float other, float tolerance) { return SafeEquals(n, other, tolerance); }
  static bool Between(int n, int min, int max) { return min <= n && n <= max; }
  static bool Between(float n, float min, float max) { return min <= n && n <= max; }
  static float MapRange(float n, float min1, float max1, float min2, float max2);
  /// The mapping in floats rounded half to even. The differences n - min1 and
  /// max2 - min2 wrap as 32-bit integers, as in the original; a result that is not a
  /// finite 32-bit value (max1 == min1 included) raises OverflowError.
  static int MapRange(int n, int min1, int max1, int min2, int max2);

  /// The "N0" text in the display culture; never a suffix.
  static std::string FormatNumber(int n);
  /// "N0" below 1,000,000; from there the rounded "E3" exponent e picks the divisor
  /// 10^(e rounded down to a multiple of 3), the quotient is written "N3" with its
  /// decimal mark made "," and the suffix of e / 3 appended ("M" up to "cz").
  /// From 10^249 up there is no suffix and OutOfRangeError is raised.
  static std::string FormatNumber(const BigInteger& n);

  /// to x (n / to), the quotient truncated toward zero; to = 0 raises DivideByZeroError.
  static int RoundTo(int n, int to);
  /// The suffix for an exponent (index exp / 3); outside the table raises OutOfRangeError.
  static const std::string& GetExponent(int exp);

  static double DivideAndReturnDouble(const BigInteger& x, const BigInteger& y);
  static bool SafeCastToDouble(const BigInteger& value);
  static int BitCount(const BigInteger& value);
  static BigInteger ModInverse(const BigInteger& value, const BigInteger& mod);

  static const std::array<std::string, 83>& exponents();
};

}  // namespace Korvi
