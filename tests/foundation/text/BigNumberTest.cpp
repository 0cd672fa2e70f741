/*
 * Exercises a decimal number kept as an integer base times a power of ten. Values enter as text or
 * as doubles, and the tests read back the base, the exponent and the printed form. Printing leaves
 * out the zero before the point. NaN and division by zero give an undefined value, which then
 * passes through arithmetic and makes comparisons false.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/runtime/Errors.h"
#include "foundation/text/BigNumber.h"
#include "foundation/text/Culture.h"

using namespace Korvi;

TEST(BigNumber, ExactAndTextualDoubles) {
  // With false the double is taken at its exact binary value, so 0.1 shows all 55 decimals; with
  // true it goes through its short text and becomes 1 * 10^-1.
  const BigNumber tenth(0.1, false);
  const std::string text = tenth.ToString();
  EXPECT_EQ(text, ".1000000000000000055511151231257827021181583404541015625");
  EXPECT_EQ(text.size(), 56u);
  const BigNumber viaText(0.1, true);
  EXPECT_EQ(viaText.numBase(), 1);
  EXPECT_EQ(viaText.numExp(), -1);
  // Tells whether the short text equals the exact value. 0.5 is a power of two and does; 0.1 does
  // not.
  EXPECT_FALSE(BigNumber::IsToStringCorrect(0.1));
  EXPECT_TRUE(BigNumber::IsToStringCorrect(0.5));
  EXPECT_EQ(BigNumber(1e20, false).ToString(), "1" + std::string(20, '0'));
  const BigNumber p70(std::ldexp(1.0, 70), false);
  EXPECT_EQ(p70.numBase().str(), "1180591620717411303424");
  EXPECT_EQ(p70.numExp(), 0);
  EXPECT_TRUE(BigNumber(NAN, false).IsUndefined());
  {
    ScopedCulture german("de-DE");
    EXPECT_EQ(BigNumber(2.5, true), BigNumber("2.5")) << "the double's text is invariant under any locale";
  }
}

TEST(BigNumber, TextParsingAndPrinting) {
  struct Case {
    const char* in;
    const char* base;
    long long exp;
    const char* printed;
  };
  // Trailing zeros move into the exponent, so 1200 is 12 * 10^2. In 1.5E-3 the one decimal gives
  // -1 and the suffix -3, together -4. A lone sign, a lone point or a bare exponent reads as zero.
  for (const auto& c :
       {Case{"1200", "12", 2, "1200"}, Case{"12.50", "125", -1, "12.5"}, Case{"1.5E-3", "15", -4, ".0015"},
        Case{"-", "0", 0, "0"}, Case{".", "0", 0, "0"}, Case{"e5", "0", 0, "0"}, Case{"-1.5", "-15", -1, "-1.5"},
        Case{"0.5", "5", -1, ".5"}, Case{"0.005", "5", -3, ".005"}}) {
    const BigNumber n(c.in);
    EXPECT_EQ(n.numBase().str(), c.base) << c.in;
    EXPECT_EQ(n.numExp(), c.exp) << c.in;
    EXPECT_EQ(n.ToString(), c.printed) << c.in;
  }
  for (const char* bad : {"1.2.3", "+5", "1e", "1 5", "", "1x", "1e1.5"}) {
    EXPECT_THROW(BigNumber{std::string_view(bad)}, ArgumentError) << bad;
  }
}

TEST(BigNumber, ArithmeticDivisionAndUndefinedValues) {
  const BigNumber third = BigNumber("1") / BigNumber("3");
  // A quotient that does not end is cut to 21 digits here, giving an exponent of -21.
  EXPECT_EQ(third.numBase().str(), std::string(21, '3'));
  EXPECT_EQ(third.numExp(), -21);
  EXPECT_EQ(third.ToString(), "." + std::string(21, '3'));
  EXPECT_EQ((BigNumber("10") / BigNumber("4")).ToString(), "2.5");
  EXPECT_EQ((BigNumber("1.5") + BigNumber("0.25")).ToString(), "1.75");
  EXPECT_EQ((BigNumber("1") - BigNumber("0.25")).ToString(), ".75");
  EXPECT_EQ((BigNumber("1.5") * BigNumber("-2")).ToString(), "-3");
  EXPECT_TRUE((BigNumber("1") / BigNumber("0")).IsUndefined());
  const BigNumber u(NAN, false);
  const BigNumber one("1");
  // An undefined value is not equal even to itself, and != is false as well, so a != b cannot be
  // replaced by !(a == b).
  EXPECT_FALSE(u == u);
  EXPECT_FALSE(u != one);
  EXPECT_FALSE(u > one);
  EXPECT_FALSE(u >= one);
  EXPECT_FALSE(u < one);
  EXPECT_FALSE(u <= one);
  EXPECT_TRUE((u + one).IsUndefined());
  EXPECT_EQ(u.ToString(), "undefined");
  EXPECT_TRUE(BigNumber("1.50") == BigNumber("1.5"));
  EXPECT_TRUE(BigNumber("2") > BigNumber("1.99"));
  EXPECT_TRUE(BigNumber("-2") < BigNumber("1"));
  EXPECT_TRUE(BigNumber("2") >= BigNumber("2.0"));
}
