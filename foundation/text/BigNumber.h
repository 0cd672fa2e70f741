#pragma once
// An arbitrary-precision decimal: numBase x 10^numExp, plus a flag for values
// that have no number (infinities, NaN and what operations on them give).
// Every constructor ends in normal form (no trailing zero in numBase; zero has
// numExp 0). Division keeps about 20 significant digits, truncated. No
// operator raises: undefined operands give undefined results, and an undefined
// value is not even equal to itself.

#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/runtime/BigInteger.h"

namespace Korvi {

class BigNumber {
 public:
  static constexpr int DIGITS_RESOLUTION = 20;

  BigNumber() = default;
  BigNumber(BigInteger numBase, BigInteger numExp, bool isUndefinded);
  /// Decimal text with an optional "e" exponent; ArgumentError "Not Valid String for
  /// BigInteger Class" for an empty text, a space, "+", a second ".", or any other
  /// character. A lone "-", a lone "." and "e5" read as zero.
  explicit BigNumber(std::string_view number);
  /// The double's exact value, or (useDoubleToString) the value of its general text
  /// in the current culture. Infinities and NaN give an undefined value.
  BigNumber(double value, bool useDoubleToString);

  bool IsUndefined() const { return isUndefinded_; }
  const BigInteger& numBase() const { return numBase_; }
  const BigInteger& numExp() const { return numExp_; }

  void Simplify();
  void CopyFrom(const BigNumber& value) { *this = value; }
  bool Equals(const BigNumber& other) const { return *this == other; }
  std::size_t GetHashCode() const;
  /// Plain decimal text, never an exponent (".5", "1200", "-1.5"), or "undefined".
  std::string ToString() const;
  static bool IsToStringCorrect(double value);

  friend BigNumber operator+(const BigNumber& a, const BigNumber& b);
  friend BigNumber operator-(const BigNumber& a, const BigNumber& b);
  friend BigNumber operator*(const BigNumber& a, const BigNumber& b);
  friend BigNumber operator/(const BigNumber& a, const BigNumber& b);
  friend bool operator==(const BigNumber& a, const BigNumber& b);
  friend bool operator!=(const BigNumber& a, const BigNumber& b);
  friend bool operator>(const BigNumber& a, const BigNumber& b);
  friend bool operator>=(const BigNumber& a, const BigNumber& b);
  friend bool operator<(const BigNumber& a, const BigNumber& b);
  friend bool operator<=(const BigNumber& a, const BigNumber& b);

 private:
  static BigNumber Undefined() { return BigNumber(0, 0, true); }
  BigInteger numBase_ = 0;
  BigInteger numExp_ = 0;
  bool isUndefinded_ = false;
};

}  // namespace Korvi
