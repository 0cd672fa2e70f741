/*
 * Checks how a boxed Value converts between types and how it exposes what it holds. The conversion
 * table runs each row through one helper that turns a thrown error into an outcome kind, so a
 * single loop can judge successes and failures alike. The remaining tests cover culture-dependent
 * text, checked access, numeric classification and equality. They share no state, so their order
 * does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/data/Value.h"
#include "foundation/runtime/Errors.h"
#include "foundation/text/Culture.h"

using namespace Korvi;

namespace {

enum class Kind { Ok, Format, Overflow, InvalidCast };

struct ConvCase {
  Value in;
  ValueType target;
  // Failure rows leave this as a default Value, and the loop does not look at it for them.
  Value expected;  // when Ok
  Kind kind = Kind::Ok;
};

// Assigns out only when the conversion returns, so after a failure it keeps the caller's value. An
// exception of a kind not caught here escapes and fails the test.
Kind KindOfCall(const ConvCase& c, Value& out) {
  try {
    out = ConvertTo(c.in, c.target, Culture::Invariant());
    return Kind::Ok;
  } catch (const FormatError&) {
    return Kind::Format;
  } catch (const OverflowError&) {
    return Kind::Overflow;
  } catch (const InvalidCastError&) {
    return Kind::InvalidCast;
  }
}

}  // namespace

TEST(ValueConversion, FollowsTheRuntimeMatrix) {
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and Decimal -3.5 gives -4.
  // Integer text refuses group separators, so "1,000" is a format error, while "1,000.5" parses as
  // a Double.
  const ConvCase cases[] = {
      {Value(3), ValueType::Single, Value(3.0f)},
      {Value("2.5"), ValueType::Single, Value(2.5f)},
      {Value("abc"), ValueType::Single, {}, Kind::Format},
      {Value(2.5), ValueType::Int32, Value(2)},
      {Value(3.5), ValueType::Int32, Value(4)},
      {Value(-2.5f), ValueType::Int32, Value(-2)},
      {Value(3e9), ValueType::Int32, {}, Kind::Overflow},
      {Value(std::nan("")), ValueType::Int32, {}, Kind::Overflow},
      {Value(300), ValueType::Byte, {}, Kind::Overflow},
      {Value(-1), ValueType::UInt32, {}, Kind::Overflow},
      {Value(0), ValueType::Bool, Value(false)},
      {Value(2), ValueType::Bool, Value(true)},
      {Value(0.0), ValueType::Bool, Value(false)},
      {Value("true"), ValueType::Bool, Value(true)},
      {Value(" FALSE "), ValueType::Bool, Value(false)},
      {Value("yes"), ValueType::Bool, {}, Kind::Format},
      {Value(true), ValueType::Int32, Value(1)},
      {Value(true), ValueType::Double, Value(1.0)},
      {Value(12), ValueType::String, Value("12")},
      {Value(2.5f), ValueType::String, Value("2.5")},
      {Value(true), ValueType::String, Value("True")},
      {Value(" 42 "), ValueType::Int32, Value(42)},
      {Value("1,000"), ValueType::Int32, {}, Kind::Format},
      {Value("1,000.5"), ValueType::Double, Value(1000.5)},
      {Value(u'A'), ValueType::Int32, Value(65)},
      {Value(65), ValueType::Char, Value(u'A')},
      {Value(u'A'), ValueType::Double, {}, Kind::InvalidCast},
      {Value(true), ValueType::Char, {}, Kind::InvalidCast},
      {Value("x"), ValueType::Char, Value(u'x')},
      {Value("xy"), ValueType::Char, {}, Kind::Format},
      {Value(BigInteger(5)), ValueType::Int32, {}, Kind::InvalidCast},
      {Value(), ValueType::Int32, {}, Kind::InvalidCast},
      {Value(Decimal::FromParts(25, 1)), ValueType::Int32, Value(2)},
      {Value(Decimal::FromParts(-35, 1)), ValueType::Int64, Value(std::int64_t{-4})},
      {Value(7), ValueType::Decimal, Value(Decimal(7))},
      {Value(0.1f), ValueType::Decimal, Value(Decimal::FromParts(1, 1))},  // a float keeps 7 digits
      {Value(0.1), ValueType::Decimal, Value(Decimal::FromParts(1, 1))},
      {Value(std::int64_t{5}), ValueType::Int64, Value(std::int64_t{5})},
  };
  for (const auto& c : cases) {
    Value out;
    const Kind k = KindOfCall(c, out);
    EXPECT_EQ(k, c.kind) << c.in.TypeFullName() << " '" << c.in.ToString() << "' -> " << TypeFullName(c.target);
    // Values are compared only when both sides succeeded. A kind mismatch was already reported
    // above, and out would hold nothing useful.
    if (k == Kind::Ok && c.kind == Kind::Ok) {
      EXPECT_EQ(out, c.expected) << c.in.ToString() << " -> " << TypeFullName(c.target) << " gave "
                                 << out.TypeFullName() << " " << out.ToString();
    }
  }
}

TEST(ValueConversion, TextParsesInTheGivenCulture) {
  // German uses the comma as decimal separator, so both parsing and formatting must follow the
  // culture passed in.
  const Culture german = Culture::Get("de-DE");
  EXPECT_EQ(ConvertTo(Value("2,5"), ValueType::Double, german), Value(2.5));
  EXPECT_EQ(ConvertTo(Value(2.5), ValueType::String, german), Value("2,5"));
}

TEST(ValueBox, CheckedAccessAndKinds) {
  const Value v(7);
  EXPECT_EQ(v.type(), ValueType::Int32);
  EXPECT_EQ(v.Get<int>(), 7);
  // Get does not convert: asking an Int32 box for a 64-bit integer throws, even though 7 would
  // fit.
  EXPECT_THROW(v.Get<std::int64_t>(), InvalidCastError);
  EXPECT_TRUE(v.IsNumeric());
  EXPECT_FALSE(Value(true).IsNumeric());
  EXPECT_FALSE(Value(u'c').IsNumeric());
  EXPECT_TRUE(Value(std::uint8_t{1}).IsNumeric());
  EXPECT_TRUE(Value(Decimal(1)).IsNumeric());
  EXPECT_EQ(Value(7L).type(), ValueType::Int64);
  EXPECT_EQ(Value("s").type(), ValueType::String);
  // The cast gives the null a character pointer type, so this goes through the text path and
  // yields a null Value.
  EXPECT_TRUE(Value(static_cast<const char*>(nullptr)).IsNull());
  EXPECT_NE(Value(1.0f), Value(1.0));  // different kinds are different values
  EXPECT_EQ(Value().ToString(), "");
  EXPECT_EQ(Value(1234567).ToString("N0", Culture::Invariant()), "1,234,567");
  EXPECT_EQ(Value(1.0f / 3).TypeFullName(), "System.Single");
  enum class Color : int { Red = 2 };
  // An enum is boxed as its underlying integer, so Red equals a plain 2.
  EXPECT_EQ(Value(Color::Red), Value(2));
}
