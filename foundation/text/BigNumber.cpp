/*
 * Keeps exact decimal numbers as a big-integer mantissa times a power of ten and does arithmetic
 * and comparison on them. Text, double and mantissa input pass through Simplify, which strips
 * trailing zeros, so equal values end up with equal fields; equality and hashing rely on that.
 * Addition, subtraction and ordering first bring both operands to one exponent through Align.
 * Division is the one operator that drops digits. An undefined operand makes arithmetic undefined
 * and comparisons false.
 */
#include "foundation/text/BigNumber.h"

#include <cmath>
#include <cstring>
#include <functional>

#include "foundation/runtime/Errors.h"
#include "foundation/text/NumberFormatter.h"
#include "foundation/text/NumberParser.h"

namespace Korvi {
namespace {

const char* const kInvalid = "Not Valid String for BigInteger Class";

// The sign is removed first so that "-" is not counted; zero counts as one digit.
int Digits(const BigInteger& v) { return static_cast<int>((v.sign() < 0 ? BigInteger(-v) : v).str().size()); }

BigInteger Abs(const BigInteger& v) { return v.sign() < 0 ? BigInteger(-v) : v; }

// Brings both mantissas to the smaller exponent (on copies).
void Align(const BigNumber& a, const BigNumber& b, BigInteger& x, BigInteger& y, BigInteger& exp) {
  x = a.numBase();
  y = b.numBase();
  if (a.numExp() > b.numExp()) {
    // The operand with the larger exponent is scaled up, which stays exact: 2 and 1.5 (15e-1)
    // become 20 and 15 with exponent -1.
    x *= BigPow10(static_cast<unsigned>((a.numExp() - b.numExp()).convert_to<long long>()));
    exp = b.numExp();
  } else {
    y *= BigPow10(static_cast<unsigned>((b.numExp() - a.numExp()).convert_to<long long>()));
    exp = a.numExp();
  }
}

}  // namespace

BigNumber::BigNumber(BigInteger numBase, BigInteger numExp, bool isUndefinded)
    : numBase_(std::move(numBase)), numExp_(std::move(numExp)), isUndefinded_(isUndefinded) {
  Simplify();
}

BigNumber::BigNumber(std::string_view number) {
  std::string s(number);
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  if (s.empty() || s.find(' ') != std::string::npos) throw ArgumentError(kInvalid);
  int sign = 1;
  std::size_t i = 0;
  if (s[0] == '-') {
    sign = -1;
    i = 1;
  }
  bool point = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c == 'e') {
      const std::string rest = s.substr(i + 1);
      if (!rest.empty()) {
        try {
          // Adds to the exponent already lowered by the fraction digits: "1.5e3" holds 15 and -1
          // here, then 2, giving 1500. A parser failure falls through to the same ArgumentError as
          // other bad text.
          numExp_ += NumberParser::ParseInteger<int>(rest, Culture::Invariant());
          break;
        } catch (const std::exception&) {
        }
      }
      throw ArgumentError(kInvalid);
    }
    if (c >= '0' && c <= '9') {
      numBase_ = numBase_ * 10 + (c - '0');
      if (point) numExp_ -= 1;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      throw ArgumentError(kInvalid);
    }
  }
  numBase_ *= sign;
  Simplify();
}

BigNumber::BigNumber(double value, bool useDoubleToString) {
  if (!std::isfinite(value)) {
    isUndefinded_ = true;
    return;
  }
  if (useDoubleToString) {
    // Invariant: the text reader below knows only "." as the decimal mark.
    CopyFrom(BigNumber(NumberFormatter::Format(value, "", Culture::Invariant())));
    return;
  }
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = bits >> 63;
  const int E = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t F = bits & ((1ull << 52) - 1);
  // Both zeros leave here, so -0.0 loses its sign.
  if (E == 0 && F == 0) return;
  int h = 52;
  if (F != 0) {
    // Dropping the fraction's trailing zero bits keeps M, and the power of five below, small.
    while ((F & 1) == 0) {
      F >>= 1;
      --h;
    }
  } else {
    h = 0;
  }
  // A subnormal has no implicit leading bit and its true exponent is -1022; doubling F lets the
  // shared -1023 formula hold.
  BigInteger M = E == 0 ? BigInteger(F) * 2 : BigInteger(F) + (BigInteger(1) << h);
  const int shift = E - 1023 - h;
  if (shift > 0) {
    M <<= shift;
  } else {
    const int k = -shift;
    // Uses 2^-k = 5^k / 10^k to stay exact in decimal. For 0.75, M is 3 and k is 2, giving 75 with
    // exponent -2.
    M *= boost::multiprecision::pow(BigInteger(5), static_cast<unsigned>(k));
    numExp_ = -k;
  }
  numBase_ = negative ? BigInteger(-M) : M;
  Simplify();
}

void BigNumber::Simplify() {
  if (isUndefinded_) return;
  // Zero must leave before the loop, which would not end because 0 % 10 is 0; the fixed exponent
  // gives zero one form.
  if (numBase_ == 0) {
    numExp_ = 0;
    return;
  }
  while (numBase_ % 10 == 0) {
    numBase_ /= 10;
    numExp_ += 1;
  }
}

std::size_t BigNumber::GetHashCode() const {
  return std::hash<std::string>{}(numBase_.str()) + std::hash<std::string>{}(numExp_.str()) + (isUndefinded_ ? 1 : 0);
}

std::string BigNumber::ToString() const {
  BigNumber n = *this;
  n.Simplify();
  if (n.isUndefinded_) return "undefined";
  std::string digits = Abs(n.numBase_).str();
  const bool negative = n.numBase_.sign() < 0;
  const long long exp = n.numExp_.convert_to<long long>();
  const long long count = static_cast<long long>(digits.size());
  if (exp >= 0) {
    digits.append(static_cast<std::size_t>(exp), '0');
  } else if (exp >= -count) {
    // Digits 123 with exponent -2 give "1.23"; with -3 they give ".123", with no zero before the
    // point.
    digits.insert(static_cast<std::size_t>(count + exp), ".");
  } else {
    digits = "." + std::string(static_cast<std::size_t>(-exp - count), '0') + digits;
  }
  return (negative ? "-" : "") + digits;
}

// Compares the exact binary value with the one read back from its printed text. NaN and infinities
// give false, since undefined equals nothing.
bool BigNumber::IsToStringCorrect(double value) { return BigNumber(value, false) == BigNumber(value, true); }

BigNumber operator+(const BigNumber& a, const BigNumber& b) {
  if (a.isUndefinded_ || b.isUndefinded_) return BigNumber::Undefined();
  BigInteger x, y, e;
  Align(a, b, x, y, e);
  return BigNumber(x + y, e, false);
}

BigNumber operator-(const BigNumber& a, const BigNumber& b) {
  if (a.isUndefinded_ || b.isUndefinded_) return BigNumber::Undefined();
  BigInteger x, y, e;
  Align(a, b, x, y, e);
  return BigNumber(x - y, e, false);
}

BigNumber operator*(const BigNumber& a, const BigNumber& b) {
  if (a.isUndefinded_ || b.isUndefinded_) return BigNumber::Undefined();
  // No alignment is needed, but the product can gain trailing zeros (5 * 2), which the constructor
  // strips.
  return BigNumber(a.numBase_ * b.numBase_, a.numExp_ + b.numExp_, false);
}

// Scales the dividend by powers of ten until the integer quotient carries enough digits, then
// truncates toward zero. A zero divisor gives undefined instead of throwing. If the dividend is
// already at least R digits longer, nothing is scaled and the remainder is dropped.
BigNumber operator/(const BigNumber& l, const BigNumber& r) {
  if (l.isUndefinded_ || r.isUndefinded_ || r.numBase_ == 0) return BigNumber::Undefined();
  BigInteger a = l.numBase_, e = l.numExp_;
  const BigInteger& b = r.numBase_;
  const int d1 = Digits(a), d2 = Digits(b), R = BigNumber::DIGITS_RESOLUTION;
  if (d1 - d2 < R) {
    for (int i = 0; i < R - (d1 - d2); ++i) {
      // At this step both numbers have equally many digits; a smaller dividend would cost the
      // quotient its first digit, so it gets one extra ten. For 1 / 3 this happens at i = 0,
      // giving R + 1 threes.
      if (i == d2 - d1 && Abs(a) < Abs(b)) {
        a *= 10;
        e -= 1;
      }
      a *= 10;
      e -= 1;
    }
  }
  return BigNumber(a / b, e - r.numExp_, false);
}

bool operator==(const BigNumber& a, const BigNumber& b) {
  if (a.isUndefinded_ || b.isUndefinded_) return false;
  return a.numExp_ == b.numExp_ && a.numBase_ == b.numBase_;  // both are kept in normal form
}

bool operator!=(const BigNumber& a, const BigNumber& b) {
  // Undefined operands make both == and != false, so != is not the plain negation of ==.
  if (a.isUndefinded_ || b.isUndefinded_) return false;
  return !(a == b);
}

bool operator>(const BigNumber& a, const BigNumber& b) {
  if (a.isUndefinded_ || b.isUndefinded_) return false;
  BigInteger x, y, e;
  Align(a, b, x, y, e);
  return x > y;
}

bool operator>=(const BigNumber& a, const BigNumber& b) {
  if (a.isUndefinded_ || b.isUndefinded_) return false;
  return a > b || a == b;
}

bool operator<(const BigNumber& a, const BigNumber& b) {
  // Needed before the negation: >= is false for undefined operands, and negating it would report
  // true.
  if (a.isUndefinded_ || b.isUndefinded_) return false;
  return !(a >= b);
}

bool operator<=(const BigNumber& a, const BigNumber& b) {
  if (a.isUndefinded_ || b.isUndefinded_) return false;
  return !(a > b);
}

}  // namespace Korvi
