/*
 * Checks the runtime basics by calling them with boundary values and comparing the result or the
 * exception type. The tests share no state and can run in any order. Several expectations lean on
 * one another's rules: the same OverflowError reports a quotient that does not fit, a rounded
 * double out of range and a decimal with too large a mantissa, while the wrapping functions drop
 * the excess bits silently.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/runtime/BigInteger.h"
#include "foundation/runtime/Checked.h"
#include "foundation/runtime/Decimal.h"
#include "foundation/runtime/Errors.h"
#include "foundation/runtime/Utf16.h"

using namespace Korvi;

TEST(ErrorKinds, EachKindIsAStandardExceptionAndTellsItsKind) {
  try {
    // Thrown as the most derived type but caught as std::invalid_argument, so the catch itself
    // proves the inheritance. The reference dynamic_cast below would throw std::bad_cast if
    // ArgumentError were not also a base.
    throw ArgumentOutOfRangeError("row");
  } catch (const std::invalid_argument& e) {
    EXPECT_EQ(KindOf(e), ErrorKind::ArgumentOutOfRange);
    EXPECT_EQ(dynamic_cast<const ArgumentError&>(e).paramName(), "row");
  }
  EXPECT_THROW(throw OutOfRangeError(), std::out_of_range);
  EXPECT_THROW(throw OverflowError(), std::overflow_error);
  // A standard exception that carries no kind falls back to General.
  EXPECT_EQ(KindOf(std::runtime_error("x")), ErrorKind::General);
  EXPECT_EQ(KindOf(FormatError()), ErrorKind::Format);
}

TEST(CheckedMath, DivisionAndRemainderByZeroRaiseInsteadOfUndefinedBehaviour) {
  EXPECT_THROW(Div(1, 0), DivideByZeroError);
  EXPECT_THROW(Mod(1, 0), DivideByZeroError);
  // The quotient would be 2147483648, one more than int can hold, so it overflows although the
  // divisor is not zero.
  EXPECT_THROW(Div(std::numeric_limits<int>::min(), -1), OverflowError);
  EXPECT_EQ(Mod(-7, 3), -1);  // the dividend's sign
  EXPECT_EQ(Div(-7, 2), -3);
}

TEST(CheckedMath, WrapAndCheckedArithmetic) {
  EXPECT_EQ(WrapAdd(std::numeric_limits<int>::max(), 1), std::numeric_limits<int>::min());
  // 65536 * 65536 is 2^32, whose low 32 bits are zero. In the 16-bit case 300 * 300 = 90000, and
  // 90000 - 65536 leaves 24464.
  EXPECT_EQ(WrapMul<std::int32_t>(65536, 65536), 0);
  EXPECT_EQ(WrapMul<std::int16_t>(300, 300), static_cast<std::int16_t>(90000 & 0xFFFF));
  EXPECT_THROW(CheckedAdd(std::numeric_limits<int>::max(), 1), OverflowError);
  EXPECT_THROW(CheckedMul<std::int64_t>(1ll << 40, 1ll << 40), OverflowError);
  EXPECT_EQ(CheckedSub(5, 7), -2);
}

TEST(CheckedMath, FloatToIntRoundsHalfToEvenAndRejectsNonFinite) {
  struct Case {
    double in;
    int out;
  };
  // The range applies to the rounded value: 2147483647.4 rounds down to the largest int and
  // passes, while 2147483647.5 is a tie that goes to the even 2147483648 and must raise.
  for (auto c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{-3.5, -4}, Case{0.4999, 0}, Case{1.5, 2},
                 Case{2147483647.4, 2147483647}, Case{-2147483648.0, std::numeric_limits<int>::min()}}) {
    EXPECT_EQ(RoundToInt32(c.in), c.out) << c.in;
  }
  for (double bad : {std::nan(""), double(INFINITY), double(-INFINITY), 2147483647.5, -2147483649.0, 1e300}) {
    EXPECT_THROW(RoundToInt32(bad), OverflowError) << bad;
  }
  EXPECT_EQ(TruncateSaturating<int>(std::nan("")), 0);
  EXPECT_EQ(TruncateSaturating<int>(1e20), std::numeric_limits<int>::max());
  EXPECT_EQ(TruncateSaturating<int>(-1e20), std::numeric_limits<int>::min());
  EXPECT_EQ(TruncateSaturating<int>(-2.9), -2);
  // The limit 2^63 is about 9.223e18, so it lies between these two inputs.
  EXPECT_EQ(RoundToInteger<std::int64_t>(9.2e18), 9200000000000000000ll);
  EXPECT_THROW(RoundToInteger<std::int64_t>(9.3e18), OverflowError);
}

TEST(Utf16Units, LengthsAndSlicesCountSixteenBitUnits) {
  EXPECT_EQ(Utf16::Length("abc"), 3u);
  EXPECT_EQ(Utf16::Length("\xC3\xA9"), 1u);          // é
  EXPECT_EQ(Utf16::Length("\xF0\x9F\x98\x80"), 2u);  // an emoji is a surrogate pair
  // The accented letter takes two bytes but one unit, so start 1 and length 2 return three bytes.
  EXPECT_EQ(Utf16::Substring("h\xC3\xA9llo", 1, 2), "\xC3\xA9l");
  EXPECT_THROW(Utf16::Substring("abc", 2, 2), OutOfRangeError);
  EXPECT_EQ(Utf16::ReverseUnits("abc"), "cba");
  EXPECT_EQ(Utf16::ToUpperUnits("aB1\xC3\xA9"), "AB1\xC3\x89");
  EXPECT_EQ(Utf16::ToUtf8(Utf16::FromUtf8("x\xF0\x9F\x98\x80y")), "x\xF0\x9F\x98\x80y");
  EXPECT_EQ(Utf16::Length("\xFF"), 1u);  // malformed byte reads as one replacement character
}

TEST(BigIntegerShared, ExactFromDoubleNearestDoubleTextAndBytes) {
  EXPECT_EQ(BigIntegerFromDouble(1e20).str(), "100000000000000000000");
  EXPECT_EQ(BigIntegerFromDouble(-2.9).str(), "-2");
  EXPECT_EQ(BigIntegerFromDouble(std::ldexp(1.0, 70)).str(), "1180591620717411303424");
  EXPECT_THROW(BigIntegerFromDouble(std::nan("")), OverflowError);
  // Nearest double, ties to even.
  const BigInteger two53 = BigInteger(1) << 53;
  // Above 2^53 doubles are 2 apart. 2^53 + 1 is halfway and goes down to the even neighbour 2^53;
  // 2^53 + 3 is halfway too and goes up to 2^53 + 4.
  EXPECT_EQ(BigIntegerToDouble(two53 + 1), std::ldexp(1.0, 53));
  EXPECT_EQ(BigIntegerToDouble(two53 + 3), std::ldexp(1.0, 53) + 4);
  EXPECT_EQ(BigIntegerToDouble(-(two53 + 3)), -(std::ldexp(1.0, 53) + 4));
  EXPECT_TRUE(std::isinf(BigIntegerToDouble(BigInteger(1) << 1100)));
  EXPECT_EQ(BigIntegerParse(" -123 ").str(), "-123");
  EXPECT_THROW(BigIntegerParse("1.5"), FormatError);

  struct Case {
    long long v;
    std::vector<std::uint8_t> bytes;
  };
  // Bytes are little-endian two's complement in the shortest form that keeps the sign. 128 needs a
  // second byte 0x00, because 0x80 alone reads back as -128.
  for (const auto& c :
       {Case{0, {0}}, Case{1, {1}}, Case{-1, {0xFF}}, Case{127, {0x7F}}, Case{128, {0x80, 0x00}}, Case{-128, {0x80}},
        Case{-129, {0x7F, 0xFF}}, Case{255, {0xFF, 0x00}}, Case{256, {0x00, 0x01}}}) {
    EXPECT_EQ(BigIntegerToByteArray(BigInteger(c.v)), c.bytes) << c.v;
    EXPECT_EQ(BigIntegerFromByteArray(c.bytes), BigInteger(c.v)) << c.v;
  }
  EXPECT_THROW(BigDiv(1, 0), DivideByZeroError);
}

TEST(DecimalShared, KeepsScaleAndComparesByValue) {
  const Decimal a = Decimal::FromParts(150, 2);
  EXPECT_EQ(a.ToInvariantString(), "1.50");
  EXPECT_EQ(a, Decimal::FromParts(15, 1));
  EXPECT_LT(Decimal::FromParts(-1, 0), a);
  EXPECT_EQ(Decimal::FromDouble(0.1).ToInvariantString(), "0.1");
  // The mantissa has 96 bits, so 2^96 is the first value that does not fit, whatever the scale.
  EXPECT_THROW(Decimal::FromParts(BigInteger(1) << 96, 0), OverflowError);
  EXPECT_THROW(Decimal::FromDouble(1e30), OverflowError);
}
