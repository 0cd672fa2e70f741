/*
 * Covers the shortened display of large numbers, the integer helpers around it and the shorthands
 * that format with or without the current culture. Display depends on the culture in force, which
 * the tests set through scoped objects; one test also switches on a process-wide separator
 * override and has to switch it off again. Errors raise typed exceptions, though division by zero
 * may also give infinity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/runtime/Errors.h"
#include "foundation/text/GlobalizationUtil.h"
#include "foundation/text/NumericExtension.h"

using namespace Korvi;

namespace {

BigInteger Pow10(unsigned e) { return BigPow10(e); }

struct FormatCase {
  BigInteger n;
  const char* invariant;
  const char* german;  // "." groups, "," decimals
};

}  // namespace

TEST(FormatNumber, BigIntegersInTwoCultures) {
  // From one million a positive BigInteger is written in units with three digits after the mark;
  // negative values stay in full. 999950000 rounded to four digits is 1.000E+009 and takes B,
  // while 999940000 gives 9.999E+008 and stays with M. The two-letter suffixes start at 10^15 and
  // end with cz at 10^246.
  const FormatCase cases[] = {
      {999999, "999,999", "999.999"},
      {1000000, "1,000M", "1,000M"},
      {1234567, "1,235M", "1,235M"},
      {BigInteger(999950000), "1,000B", "1,000B"},
      {BigInteger(999940000), "999,940M", "999,940M"},
      {Pow10(12), "1,000T", "1,000T"},
      {Pow10(15), "1,000aa", "1,000aa"},
      {Pow10(246), "1,000cz", "1,000cz"},
      {BigInteger(-5000000), "-5,000,000", "-5.000.000"},
      {BigInteger(0), "0", "0"},
  };
  for (const auto& c : cases) {
    {
      ScopedCulture invariant(Culture::Invariant());
      EXPECT_EQ(NumericExtension::FormatNumber(c.n), c.invariant) << c.n;
    }
    {
      ScopedCulture german("de-DE");
      EXPECT_EQ(NumericExtension::FormatNumber(c.n), c.german) << c.n;
    }
  }
  // 10^249 would need the suffix after cz, and there is none.
  EXPECT_THROW(NumericExtension::FormatNumber(Pow10(249)), OutOfRangeError);
  // The plain integer overload writes the digits in full even above one million.
  EXPECT_EQ(NumericExtension::FormatNumber(2000000), "2,000,000");
}

TEST(FormatNumber, FixedDecimalSeparatorWritesTheUsersOwnMarks) {
  ScopedCulture german("de-DE");
  // Must run while the German culture is current, since it keeps that culture's marks before
  // changing the decimal separator to a point.
  GlobalizationUtil::FixNumberDecimalSeparator();
  EXPECT_TRUE(GlobalizationUtil::isFixedNumberDecimalSeparator());
  EXPECT_EQ(Culture::Current().numberDecimalSeparator, ".");
  EXPECT_EQ(NumericExtension::FormatNumber(1234), "1.234");                  // display culture groups with "."
  EXPECT_EQ(NumericExtension::FormatNumber(BigInteger(1234567)), "1.235M");  // saved mark -> saved group separator
  // Clears the override, which would otherwise outlast the scoped culture and affect later tests.
  GlobalizationUtil::_TestSetCultureInfo(std::nullopt, false);
}

TEST(NumericExtension, DivisionBitsInverseAndRanges) {
  EXPECT_EQ(NumericExtension::DivideAndReturnDouble(6, 4), 1.5);
  // Both operands are beyond the double limit of about 1.8e308. Converting them first would give
  // infinity divided by infinity, which is NaN, and not 10.
  EXPECT_NEAR(NumericExtension::DivideAndReturnDouble(Pow10(400), Pow10(399)), 10.0, 1e-9);
  EXPECT_EQ(NumericExtension::DivideAndReturnDouble(1, Pow10(400)), 0.0);
  // A quotient too small for a double becomes zero but keeps its sign.
  EXPECT_TRUE(std::signbit(NumericExtension::DivideAndReturnDouble(-1, Pow10(400))));
  // A zero divisor raises for this huge dividend, while the small one below follows floating-point
  // rules and gives infinity.
  EXPECT_THROW(NumericExtension::DivideAndReturnDouble(Pow10(400), 0), DivideByZeroError);
  EXPECT_TRUE(std::isinf(NumericExtension::DivideAndReturnDouble(1, 0)));
  struct Bits {
    long long v;
    int bits;
  };
  // Zero counts as one bit, and -1 counts as the eight bits of its one-byte form 0xFF.
  for (auto c : {Bits{0, 1}, Bits{1, 1}, Bits{128, 8}, Bits{255, 8}, Bits{256, 9}, Bits{-1, 8}}) {
    EXPECT_EQ(NumericExtension::BitCount(c.v), c.bits) << c.v;
  }
  // 3 * 5 = 15 = 2 * 7 + 1. Zero has no inverse, and the result 0 tells the caller so without an
  // exception.
  EXPECT_EQ(NumericExtension::ModInverse(3, 7), 5);
  EXPECT_EQ(NumericExtension::ModInverse(0, 7), 0);
  EXPECT_EQ(NumericExtension::MapRange(5, 0, 10, 0, 5), 2);  // 2.5 to even
  // The input range is empty, so there is no finite position to map to an integer.
  EXPECT_THROW(NumericExtension::MapRange(5, 3, 3, 0, 5), OverflowError);
  EXPECT_FLOAT_EQ(NumericExtension::MapRange(5.0f, 0.0f, 10.0f, 0.0f, 5.0f), 2.5f);
  EXPECT_TRUE(NumericExtension::Between(10, 0, 10));
  // -6 is one away from -7 and -9 is two away.
  EXPECT_EQ(NumericExtension::RoundTo(-7, 3), -6);
  EXPECT_THROW(NumericExtension::RoundTo(7, 0), DivideByZeroError);
  EXPECT_TRUE(NumericExtension::SafeEquals(1.0f, 1.05f, 0.1f));
  EXPECT_EQ(NumericExtension::exponents().back(), "cz");
  // 17 is not a multiple of three, so the suffix of the step below it, 10^15, applies.
  EXPECT_EQ(NumericExtension::GetExponent(17), "aa");
}

TEST(GlobalizationExtension, InvariantShorthands) {
  ScopedCulture german("de-DE");
  // The IC functions ignore the German culture set above, whereas ToStringC in the last line
  // follows it.
  EXPECT_EQ(GlobalizationExtension::ToStringIC(1.5f, 2), "1.50");
  EXPECT_EQ(GlobalizationExtension::ToStringIC(0.25f), "0.25");
  EXPECT_FLOAT_EQ(GlobalizationExtension::ParseFloatIC("1,234.5"), 1234.5f);
  EXPECT_THROW(GlobalizationExtension::ParseDoubleIC("x"), FormatError);
  EXPECT_EQ(GlobalizationExtension::ToStringC(1234, "N0"), "1.234");
}
