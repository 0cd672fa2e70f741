/*
 * Checks number text in both directions: formatting single values, filling placeholders in a
 * composite format, and parsing text back. Most calls are given a culture explicitly; the
 * composite formatter takes the current one, which a scoped object sets for the test. Formatting
 * errors surface as FormatError, while parsing also separates badly formed text from well-formed
 * numbers that are too large for the type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "foundation/runtime/Errors.h"
#include "foundation/text/CompositeFormat.h"
#include "foundation/text/Culture.h"
#include "foundation/text/NumberFormatter.h"
#include "foundation/text/NumberParser.h"

using namespace Korvi;

namespace {

// One value and format with the text expected in the invariant and the German culture.
struct DoubleCase {
  double value;
  const char* format;
  const char* invariant;
  const char* german;
};

// GoogleTest finds this through the namespace of its argument and uses it to describe a failing
// case, so it must stay in the same namespace as DoubleCase.
void PrintTo(const DoubleCase& c, std::ostream* os) { *os << c.value << " as \"" << c.format << "\""; }

class FormatDoubleInTwoCultures : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(FormatDoubleInTwoCultures, MatchesTheRuntimeText) {
  const auto& c = GetParam();
  EXPECT_EQ(NumberFormatter::Format(c.value, c.format, Culture::Invariant()), c.invariant);
  EXPECT_EQ(NumberFormatter::Format(c.value, c.format, Culture::Get("de-DE")), c.german);
}

// Doubles are first reduced to 15 significant digits. 1.005 is stored slightly below its written
// value, but at 15 digits it is 1.005 again and rounds to 1.01. The empty format turns to an
// exponent at 1e15 and below 0.0001. In the last case the comma after the final digit place
// divides by 1000: 1234567 becomes 1234.567 and prints as 1,235K.
INSTANTIATE_TEST_SUITE_P(
    StandardAndCustom, FormatDoubleInTwoCultures,
    ::testing::Values(
        DoubleCase{1234567.891, "N0", "1,234,568", "1.234.568"}, DoubleCase{1234.5, "N3", "1,234.500", "1.234,500"},
        DoubleCase{-0.5, "N0", "-1", "-1"},  // half away from zero
        DoubleCase{2.5, "F0", "3", "3"}, DoubleCase{0.125, "F2", "0.13", "0,13"},
        DoubleCase{1.005, "F2", "1.01", "1,01"},   // taken to 15 digits first
        DoubleCase{-0.001, "F2", "0.00", "0,00"},  // no sign on a rounded zero
        DoubleCase{1234567, "E3", "1.235E+006", "1,235E+006"}, DoubleCase{0.00012345, "e2", "1.23e-004", "1,23e-004"},
        DoubleCase{0, "E3", "0.000E+000", "0,000E+000"}, DoubleCase{0.1, "", "0.1", "0,1"},
        DoubleCase{1.0 / 3, "", "0.333333333333333", "0,333333333333333"}, DoubleCase{1e15, "", "1E+15", "1E+15"},
        DoubleCase{123456789012345.0, "", "123456789012345", "123456789012345"},
        DoubleCase{0.0001, "", "0.0001", "0,0001"}, DoubleCase{0.00001, "", "1E-05", "1E-05"},
        DoubleCase{1.5, "0.00", "1.50", "1,50"}, DoubleCase{1234.5678, "#,##0.0#", "1,234.57", "1.234,57"},
        DoubleCase{0.5, "#.##", ".5", ",5"}, DoubleCase{7, "00", "07", "07"}, DoubleCase{0.256, "0%", "26%", "26%"},
        DoubleCase{-3, "0;(0)", "(3)", "(3)"}, DoubleCase{5, "'x'0", "x5", "x5"},
        DoubleCase{1234567, "#,##0,K", "1,235K", "1.235K"}));

}  // namespace

TEST(NumberFormatter, FloatsUseSevenSignificantDigitsAndDoublesFifteen) {
  struct Case {
    float f;
    const char* text;
  };
  // 1234567 just fits into seven digits. 12345678 has eight, so it is rounded and written with an
  // exponent.
  for (auto c :
       {Case{0.1f, "0.1"}, Case{1.0f / 3, "0.3333333"}, Case{1234567.0f, "1234567"}, Case{12345678.0f, "1.234568E+07"},
        Case{0.009000001f, "0.009000001"}, Case{90.00001f, "90.00001"}, Case{1e-5f, "1E-05"}, Case{-2.5f, "-2.5"}}) {
    EXPECT_EQ(NumberFormatter::Format(c.f, "", Culture::Invariant()), c.text) << c.text;
  }
  EXPECT_EQ(NumberFormatter::Format(0.1f + 0.2f, "", Culture::Invariant()), "0.3");
  EXPECT_EQ(NumberFormatter::Format(0.1 + 0.2, "", Culture::Invariant()), "0.3");
  // R writes as many digits as are needed to read the same double back, so the error hidden by the
  // 15-digit form shows.
  EXPECT_EQ(NumberFormatter::Format(0.1 + 0.2, "R", Culture::Invariant()), "0.30000000000000004");
  EXPECT_EQ(NumberFormatter::Format(std::nan(""), "", Culture::Invariant()), "NaN");
  EXPECT_EQ(NumberFormatter::Format(-INFINITY, "", Culture::Invariant()), "-Infinity");
}

TEST(NumberFormatter, IntegersAreExactInEveryFormat) {
  const auto& inv = Culture::Invariant();
  EXPECT_EQ(NumberFormatter::Format(2000000, "N0", inv), "2,000,000");
  EXPECT_EQ(NumberFormatter::Format(-1234, "N0", inv), "-1,234");
  EXPECT_EQ(NumberFormatter::Format(999, "N0", inv), "999");
  EXPECT_EQ(NumberFormatter::Format(7, "D3", inv), "007");
  EXPECT_EQ(NumberFormatter::Format(-7, "D3", inv), "-007");
  EXPECT_EQ(NumberFormatter::Format(255, "X", inv), "FF");
  // Hexadecimal prints the two's complement bits in the width of the type, here 32 bits, and the
  // case of the letter sets the case of the digits.
  EXPECT_EQ(NumberFormatter::Format(-1, "x", inv), "ffffffff");
  EXPECT_EQ(NumberFormatter::Format(std::int64_t{9223372036854775807}, "", inv), "9223372036854775807");
  // The magnitude 2^63 does not fit into a signed 64-bit integer, so the digits cannot be obtained
  // by simply negating the value.
  EXPECT_EQ(NumberFormatter::Format(std::numeric_limits<std::int64_t>::min(), "N0", inv), "-9,223,372,036,854,775,808");
  // Six digits are more than the two asked for, so G switches to an exponent.
  EXPECT_EQ(NumberFormatter::Format(123456, "G2", inv), "1.2E+05");
  EXPECT_EQ(NumberFormatter::Format(1234567, "E3", inv), "1.235E+006");
  EXPECT_EQ(NumberFormatter::Format(5, "0.00", inv), "5.00");
  // 9.9995 rounds to 10.000, so the carry has to raise the exponent from 8 to 9. The next value,
  // 9.9994, rounds down and keeps its 8.
  EXPECT_EQ(NumberFormatter::Format(BigInteger("999950000"), "E3", inv), "1.000E+009");
  EXPECT_EQ(NumberFormatter::Format(BigInteger("999940000"), "E3", inv), "9.999E+008");
  EXPECT_EQ(NumberFormatter::Format(BigInteger("-12345678901234567890123"), "N0", inv),
            "-12,345,678,901,234,567,890,123");
  // D is for integers alone, and a double raises even if a whole number could be made of it.
  EXPECT_THROW(NumberFormatter::Format(1.5, "D2", inv), FormatError);
  EXPECT_THROW(NumberFormatter::Format(1, "Q", inv), FormatError);
}

TEST(NumberFormatter, FastN0MatchesTheGeneralGrouping) {
  // The values sit on both sides of the first group boundary and at the lower limit. That limit is
  // written as a subtraction because its magnitude is too large for a long long literal.
  for (std::int64_t v : {0ll, 7ll, -7ll, 999ll, 1000ll, -1000ll, 123456789ll, -9223372036854775807ll - 1}) {
    for (const char* name : {"", "de-DE", "fr-FR"}) {
      const Culture c = Culture::Get(name);
      // Starting with a character already in the string shows that the text is appended and does
      // not replace it.
      std::string out = "x";
      NumberFormatter::AppendN0(out, v, c);
      // The general path (through the digit form) must agree with the fast one.
      EXPECT_EQ(out, "x" + NumberFormatter::Format(BigInteger(v), "N0", c)) << v << " " << name;
    }
  }
}

TEST(NumberFormatter, DecimalKeepsItsScale) {
  const auto& inv = Culture::Invariant();
  // The empty format keeps the trailing zero, because the scale of 2 belongs to the value. N2 sets
  // its own number of decimals.
  EXPECT_EQ(NumberFormatter::Format(Decimal::FromParts(150, 2), "", inv), "1.50");
  EXPECT_EQ(NumberFormatter::Format(Decimal::FromParts(-15, 1), "N2", inv), "-1.50");
  // One digit with a scale of 3 must be filled up with zeros: 5 becomes 0,005.
  EXPECT_EQ(NumberFormatter::Format(Decimal::FromParts(5, 3), "", Culture::Get("de-DE")), "0,005");
}

TEST(CompositeFormat, PlaceholdersAlignmentFormatsAndBraces) {
  struct Case {
    const char* format;
    std::string expected;
  };
  // Double braces stand for one literal brace, so {{{0}}} reads as a brace, the placeholder and a
  // brace. A positive width aligns right and a negative one left. A number format on a string is
  // ignored, but its width still applies.
  const Case cases[] = {
      {"{0} and {1}", "7 and abc"},
      {"{0:N0}", "7"},
      {"{2:N0}", "1,234,567"},
      {"[{0,4}]", "[   7]"},
      {"[{0,-4}]", "[7   ]"},
      {"[{1,5:N0}]", "[  abc]"},
      {"{{{0}}}", "{7}"},
      {"{3}", ""},  // a null argument writes nothing
      {"{4}", "True"},
      {"{5:0.00}", "2.50"},
      {"[KORVI::EventBusInternal] {0}:: EventBus.Dispatch failed to send: (tag:{1})",
       "[KORVI::EventBusInternal] 7:: EventBus.Dispatch failed to send: (tag:abc)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Format(c.format, 7, "abc", 1234567, nullptr, true, 2.5), c.expected) << c.format;
  }
}

TEST(CompositeFormat, MalformedFormatsRaiseFormatError) {
  // {1} is well formed, but with a single argument the highest index is 0, so it raises the same
  // error as broken braces.
  for (const char* bad : {"{", "}", "{0", "{a}", "{1}", "{0,}", "{0:N0", "x}y", "{-1}"}) {
    EXPECT_THROW(Format(bad, 1), FormatError) << bad;
  }
  EXPECT_EQ(Format("no placeholders"), "no placeholders");
}

TEST(CompositeFormat, FollowsTheCurrentCulture) {
  ScopedCulture german("de-DE");
  EXPECT_EQ(Format("{0:N0} / {1}", 1234567, 2.5), "1.234.567 / 2,5");
}

TEST(NumberParser, IntegerStyleAcceptsSignAndWhiteSpaceOnly) {
  EXPECT_EQ(NumberParser::ParseInteger<int>(" -7 "), -7);
  EXPECT_EQ(NumberParser::ParseInteger<int>("+42"), 42);
  EXPECT_EQ(NumberParser::ParseInteger<int>("-2147483648"), std::numeric_limits<int>::min());
  // 7.0 and 1,000 are refused although their values are whole: this style takes neither a decimal
  // point nor group separators.
  for (const char* bad : {"", " ", "1,000", "7.0", "1e3", "--1", "0x10", "12a"}) {
    EXPECT_THROW(NumberParser::ParseInteger<int>(bad), FormatError) << bad;
  }
  // The syntax is right and only the range is wrong, so the error is OverflowError. This also
  // holds for a negative number read into an unsigned type.
  EXPECT_THROW(NumberParser::ParseInteger<int>("3000000000"), OverflowError);
  EXPECT_THROW(NumberParser::ParseInteger<std::uint8_t>("-1"), OverflowError);
  EXPECT_THROW(NumberParser::ParseInteger<std::int64_t>("99999999999999999999999"), OverflowError);
}

TEST(NumberParser, DecimalsAreReadInBaseTenWhateverTheirLeadingZeros) {
  // Without its point 0.18 leaves the digits 018, which a reader that takes a leading 0 for octal
  // would reject; 010 would turn into 8. The leading zeros must not change the base.
  struct Case {
    const char* text;
    // Null marks text that has to raise FormatError.
    const char* value;  // invariant text, scale kept
  } cases[] = {{"0.10", "0.10"}, {"0.18", "0.18"}, {"-007.5", "-7.5"},     {"0x", nullptr},
               {"08", "8"},      {"0", "0"},       {"1,000.25", "1000.25"}};
  for (const Case& c : cases) {
    if (!c.value) {
      EXPECT_THROW(NumberParser::ParseDecimal(c.text, Culture::Invariant()), FormatError) << c.text;
      continue;
    }
    EXPECT_EQ(NumberParser::ParseDecimal(c.text, Culture::Invariant()).ToInvariantString(), c.value) << c.text;
  }
  EXPECT_THROW(NumberParser::ParseDecimal("1e5", Culture::Invariant()), FormatError);
  // 32 nines are far more than the 96-bit mantissa can hold.
  EXPECT_THROW(NumberParser::ParseDecimal("99999999999999999999999999999999", Culture::Invariant()), OverflowError);
}

TEST(NumberParser, FloatStyleFollowsTheCulture) {
  // The group separator and the exponent may appear together: 1234.5 * 10 = 12345.
  EXPECT_DOUBLE_EQ(NumberParser::ParseDouble(" 1,234.5e1 ", Culture::Invariant()), 12345.0);
  EXPECT_DOUBLE_EQ(NumberParser::ParseDouble("1.234,5", Culture::Get("de-DE")), 1234.5);
  EXPECT_DOUBLE_EQ(NumberParser::ParseDouble(".5", Culture::Invariant()), 0.5);
  EXPECT_DOUBLE_EQ(NumberParser::ParseDouble("5.", Culture::Invariant()), 5.0);
  EXPECT_TRUE(std::isnan(NumberParser::ParseDouble("NaN", Culture::Invariant())));
  // A comma before any digit is refused because it is a group separator in this culture, although
  // .5 is accepted.
  for (const char* bad : {"", ".", "1.2.3", "e5", "1e", "abc", ",5"}) {
    EXPECT_THROW(NumberParser::ParseDouble(bad, Culture::Invariant()), FormatError) << bad;
  }
  // 1e39 would fit a double but exceeds the largest float, about 3.4e38. A result out of range
  // raises and does not turn into infinity.
  EXPECT_THROW(NumberParser::ParseFloat("1e39", Culture::Invariant()), OverflowError);
  EXPECT_THROW(NumberParser::ParseDouble("1e999", Culture::Invariant()), OverflowError);
  EXPECT_TRUE(NumberParser::ParseBool(" tRuE "));
  EXPECT_THROW(NumberParser::ParseBool("yes"), FormatError);
}
