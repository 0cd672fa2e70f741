/*
 * Checks conversion of dynamic values to requested types and access to record members by name.
 * Records list their members in static tables and are boxed into a Value, which the lookup
 * functions then search by name, binding flags or dotted path. The tests separate a name that is
 * not found from a value that is found but cannot be converted. Numeric type checks, flag setting
 * and enum-indexed storage close the file.
 */
#include <gtest/gtest.h>

#include "foundation/data/ReflectionUtil.h"
#include "foundation/text/Culture.h"

using namespace Korvi;

namespace {

struct Inner {
  int b = 42;
  static const FieldTable<Inner>& Fields() {
    // The final false marks the field as not public, so a lookup limited to public members does
    // not find it.
    static const FieldTable<Inner> t{Field("b", &Inner::b, false)};
    return t;
  }
};

struct Outer {
  std::string name = "cat";
  Value a;
  static const FieldTable<Outer>& Fields() {
    // The same member is listed as the field "name" and the property "label", so both lookups can
    // be checked against one value.
    static const FieldTable<Outer> t{Field("name", &Outer::name), Property("label", &Outer::name),
                                     Field("a", &Outer::a, false)};
    return t;
  }
};

// The type name given here is the one that appears in the not-found message.
Value Boxed(Outer o) { return Value(Value::Object(std::make_shared<BoxedRecord<Outer>>(std::move(o), "Outer"))); }

enum class Flags : int { A = 1, B = 4 };
enum class Slot : int { First, Second, Third };

}  // namespace

TEST(ReflectionUtilGetValue, ConvertsOrRaisesTheCastMessage) {
  // Fixes the culture so that number parsing and formatting below do not depend on the machine's
  // settings.
  ScopedCulture invariant(Culture::Invariant());
  EXPECT_EQ(ReflectionUtil::GetValue<float>(Value(3)), 3.0f);
  EXPECT_EQ(ReflectionUtil::GetValue<float>(Value("2.5")), 2.5f);
  try {
    ReflectionUtil::GetValue<float>(Value("abc"));
    ADD_FAILURE();
  } catch (const InvalidCastError& e) {
    EXPECT_STREQ(e.what(), "Can't cast value 'abc' to type 'System.Single'");
  }
  struct BoolCase {
    Value in;
    bool out;
  };
  for (const auto& c :
       {BoolCase{Value(), false}, BoolCase{Value(0), false}, BoolCase{Value(2), true}, BoolCase{Value("true"), true}}) {
    EXPECT_EQ(ReflectionUtil::GetValue<bool>(c.in), c.out) << c.in.ToString();
  }
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Truncation would give 3 for
  // the second, and rounding up would give 3 for the first.
  EXPECT_EQ(ReflectionUtil::GetValue<int>(Value(2.5)), 2);
  EXPECT_EQ(ReflectionUtil::GetValue<int>(Value(3.5)), 4);
  EXPECT_THROW(ReflectionUtil::GetValue<int>(Value(3e10)),
               InvalidCastError);  // overflow is caught, then the cast fails
  EXPECT_EQ(ReflectionUtil::GetValue<std::string>(Value(BigInteger(1234567))), "1,235M");
  EXPECT_EQ(ReflectionUtil::GetValue<std::string>(Value(5)), "5");
  EXPECT_EQ(ReflectionUtil::GetValue<std::string>(Value()), "");
  Value out;
  // A failed conversion has three outcomes: TryConvertValue returns false with a null result,
  // ConvertValue hands back its input, and GetValue throws.
  EXPECT_FALSE(ReflectionUtil::TryConvertValue(Value("x"), ValueType::Int32, out));
  EXPECT_TRUE(out.IsNull());
  EXPECT_EQ(ReflectionUtil::ConvertValue(ValueType::Int32, Value("x")), Value("x"));
}

TEST(ObjectExtension, MembersByNameNestedPathsAndNotFoundErrors) {
  Outer o;
  o.a = Value(Value::Object(std::make_shared<BoxedRecord<Inner>>(Inner{}, "Inner")));
  const Value obj = Boxed(o);
  EXPECT_EQ(ObjectExtension::GetField<std::string>(obj, "name", Instance | Public), "cat");
  EXPECT_EQ(ObjectExtension::GetProperty<std::string>(obj, "label", Instance | Public), "cat");
  EXPECT_EQ(ObjectExtension::GetFieldOrProperty<std::string>(obj, "label", Instance | Public), "cat");
  EXPECT_THROW(ObjectExtension::GetField<Value>(obj, "a", Instance | Public), FieldNotFoundException);  // not public
  // The path walks from a to b and reaches both although neither is public, unlike the GetField
  // call above.
  EXPECT_EQ(ObjectExtension::GetNestedObject<int>(obj, "a.b"), 42);
  try {
    ObjectExtension::GetFieldOrProperty<int>(obj, "missing", Instance | Public);
    ADD_FAILURE();
  } catch (const PropertyOrFieldNotFoundException& e) {
    EXPECT_STREQ(e.what(),
                 "Couldn't find a filed nor a property with the name of 'missing' inside of the object 'Outer'");
  }
  // The member exists, so the failure comes from converting "cat" to int and not from the lookup.
  EXPECT_THROW(ObjectExtension::GetFieldOrProperty<int>(obj, "name", Instance | Public), InvalidCastError);
  Outer withNull;
  // Here a is null, so the walk fails at the step to b.
  EXPECT_THROW(ObjectExtension::GetNestedObject<int>(Boxed(withNull), "a.b"), NullReferenceError);
}

TEST(ObjectExtension, NumericTypesFlagsAndEnumSlots) {
  EXPECT_FALSE(ObjectExtension::IsNumbericType(Value(true)));
  EXPECT_FALSE(ObjectExtension::IsNumbericType(Value(u'c')));
  EXPECT_FALSE(ObjectExtension::IsNumbericType(Value("1")));
  EXPECT_TRUE(ObjectExtension::IsNumbericType(Value(std::uint8_t{1})));
  EXPECT_TRUE(ObjectExtension::IsNumbericType(Value(Decimal(1))));
  // Null carries no type to examine, so it throws and does not answer false.
  EXPECT_THROW(ObjectExtension::IsNumbericType(Value()), NullReferenceError);
  // The flags combine as bits: 1 with 4 gives 5, and setting 4 again leaves 5, where adding would
  // give 9.
  EXPECT_EQ(static_cast<int>(EnumExtension::SetFlag(Flags::A, Flags::B)), 5);
  EXPECT_EQ(static_cast<int>(EnumExtension::SetFlag(static_cast<Flags>(5), Flags::B)), 5);
  EnumWrapper<Slot, std::string, 3> slots;
  slots[Slot::Second] = "b";
  EXPECT_EQ(slots[Slot::Second], "b");
  EXPECT_EQ(slots[Slot::First], "");
  // Slots are indexed by the enum's numeric value, so with three slots the value 3 is one past the
  // end.
  EXPECT_THROW(slots[static_cast<Slot>(3)], OutOfRangeError);
}
