/*
 * Orders two boxed numbers of the same kind, with the kind chosen at run time. Less and greater
 * share one comparison, which checks the kinds and then dispatches on the value held by the left
 * operand. The wrapper's operators pass the kind the left side recorded at construction, so that
 * side decides what both values must be.
 */
#include "foundation/data/NumericType.h"

namespace Korvi {
namespace detail {
namespace {

// The kind checks come first because right.Get<T>() below takes T from the left value alone. A
// kind that is not numeric is reported before a mismatch between the two sides.
int CompareAs(const Value& left, const Value& right, ValueType type, const char* message, bool& unordered) {
  if (!IsNumericType(type)) throw NumericTypeExpectedException(message);
  if (right.type() != type || left.type() != type) throw InvalidCastError("Specified cast is not valid.");
  return std::visit(
      [&](const auto& a) -> int {
        using T = std::decay_t<decltype(a)>;
        // bool and char16_t count as arithmetic types in C++, so they have to be excluded by name.
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t>) {
          return CompareNumbers(a, right.Get<T>(), unordered);
        } else if constexpr (std::is_same_v<T, Decimal>) {
          unordered = false;
          return Decimal::Compare(a, right.Get<Decimal>());
        } else {
          throw NumericTypeExpectedException(message);
        }
      },
      left.storage());
}

}  // namespace

bool NumericLess(const Value& left, const Value& right, ValueType type, const char* message) {
  bool unordered = false;
  const int c = CompareAs(left, right, type, message, unordered);
  return !unordered && c < 0;
}

bool NumericGreater(const Value& left, const Value& right, ValueType type, const char* message) {
  bool unordered = false;
  const int c = CompareAs(left, right, type, message, unordered);
  return !unordered && c > 0;
}

}  // namespace detail

// type_ is read from value_, since obj has already been moved from; this needs value_ to be
// declared before type_.
NumericTypeUntyped::NumericTypeUntyped(Value obj) : value_(std::move(obj)), type_(value_.type()) {
  if (!IsNumericType(type_))
    throw NumericTypeExpectedException("The type of object in the NumericType constructor must be numeric.");
}

bool operator<(const NumericTypeUntyped& l, const NumericTypeUntyped& r) {
  return detail::NumericLess(l.value_, r.value_, l.type_, "Please compare valid numeric types.");
}

bool operator>(const NumericTypeUntyped& l, const NumericTypeUntyped& r) {
  return detail::NumericGreater(l.value_, r.value_, l.type_, "Please compare valid numeric types.");
}

}  // namespace Korvi
