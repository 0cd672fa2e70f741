/*
 * Checks the six comparison operators of the numeric wrappers, typed and untyped, against a table
 * of expected results. Values compare only within one numeric kind: other types are refused at
 * construction, and mixed kinds fail when compared.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/data/NumericType.h"

using namespace Korvi;

namespace {

struct Expect {
  bool lt, gt, eq, ne, le, ge;
};

template <class W>
void Check(const W& a, const W& b, Expect e, const char* what) {
  EXPECT_EQ(a < b, e.lt) << what;
  EXPECT_EQ(a > b, e.gt) << what;
  EXPECT_EQ(a == b, e.eq) << what;
  EXPECT_EQ(a != b, e.ne) << what;
  EXPECT_EQ(a <= b, e.le) << what;
  EXPECT_EQ(a >= b, e.ge) << what;
}

}  // namespace

TEST(NumericType, ComparesByKindWithNaNEqualToEverything) {
  const Expect equal{false, false, true, false, true, true};
  const Expect greater{false, true, false, true, false, true};
  const Expect less{true, false, false, true, true, false};
  Check(NumericType<int>(5), NumericType<int>(5), equal, "int 5 vs 5");
  // Read as a signed 32-bit number, 4000000000 would be negative and compare as less, so this
  // proves an unsigned comparison.
  Check(NumericType<std::uint32_t>(4000000000u), NumericType<std::uint32_t>(1), greater, "uint 4e9 vs 1");
  Check(NumericType<std::int8_t>(-1), NumericType<std::int8_t>(1), less, "sbyte -1 vs 1");
  // Built-in doubles would give false for ==, <= and >= here; the wrapper gives true for all
  // three.
  Check(NumericType<double>(NAN), NumericType<double>(1.0), equal, "NaN vs 1");
  Check(NumericType<float>(2.5f), NumericType<float>(-1), greater, "float");
  // 150 with scale 2 and 15 with scale 1 are both 1.5, so equality goes by value and not by
  // digits.
  Check(NumericTypeUntyped(Value(Decimal::FromParts(150, 2))), NumericTypeUntyped(Value(Decimal::FromParts(15, 1))),
        equal, "decimal");
  Check(NumericTypeUntyped(Value(std::uint64_t{1} << 63)), NumericTypeUntyped(Value(std::uint64_t{1})), greater,
        "ulong");
}

TEST(NumericType, RejectsNonNumbersAndMixedKinds) {
  EXPECT_THROW(NumericType<bool>(true), NumericTypeExpectedException);
  EXPECT_THROW(NumericTypeUntyped(Value("5")), NumericTypeExpectedException);
  EXPECT_THROW(NumericTypeUntyped(Value(true)), NumericTypeExpectedException);
  const NumericTypeUntyped i32(Value(5)), i64(Value(std::int64_t{5}));
  // Both hold 5, but Int32 and Int64 are different kinds and are not widened to match.
  EXPECT_THROW((void)(i32 < i64), InvalidCastError);
  NumericTypeUntyped changed(Value(5));
  // SetValue may change the kind, so a wrapper that was comparable before can throw afterwards.
  changed.SetValue(Value(5.0));
  EXPECT_THROW((void)(changed > i32), InvalidCastError);
  const NumericType<int> five(5);
  EXPECT_FALSE(five.Equals(nullptr));
  EXPECT_EQ(five.ToString(), "5");
}
