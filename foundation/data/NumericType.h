#pragma once
// A number of any built-in numeric kind with the six comparisons chosen at run
// time by its kind: signed or unsigned integer compares, IEEE compares for
// floats (any compare with NaN is false), and decimal value for decimals.
// Equality is "neither greater nor less", so a NaN equals everything, as the
// original's operators are built. NumericType<T> is the typed form;
// NumericType holds a boxed Value whose kind is fixed at construction.

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>

#include "foundation/data/Value.h"
#include "foundation/runtime/Errors.h"

namespace Korvi {

class NumericTypeExpectedException : public GeneralError {
 public:
  using GeneralError::GeneralError;
  const char* typeName() const noexcept override { return "NumericTypeExpectedException"; }
};

namespace detail {

// -1, 0 or 1; `unordered` is set when either side is NaN.
template <class T>
int CompareNumbers(const T& a, const T& b, bool& unordered) {
  unordered = false;
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(a) || std::isnan(b)) {
      unordered = true;
      return 0;
    }
  }
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Compares two values of the kind `type`; the right one must be of exactly that kind.
bool NumericLess(const Value& left, const Value& right, ValueType type, const char* message);
bool NumericGreater(const Value& left, const Value& right, ValueType type, const char* message);

}  // namespace detail

template <class T>
class NumericType {
 public:
  explicit NumericType(T obj) {
    if (!IsNumericType(ValueTypeOf<T>()))
      throw NumericTypeExpectedException("The type inputted into the NumericType generic must be a numeric type.");
    value_ = obj;
  }
  const T& GetValue() const { return value_; }
  Value GetValueAsObject() const { return Value(value_); }
  void SetValue(T newValue) { value_ = newValue; }
  ValueType type() const { return ValueTypeOf<T>(); }

  bool Equals(const NumericType<T>* other) const { return other && *other == *this; }
  std::size_t GetHashCode() const { return std::hash<std::string>{}(ToString()); }
  std::string ToString() const { return Value(value_).ToString(); }

  friend bool operator<(const NumericType& l, const NumericType& r) {
    bool unordered;
    return detail::CompareNumbers(l.value_, r.value_, unordered) < 0 && !unordered;
  }
  friend bool operator>(const NumericType& l, const NumericType& r) {
    bool unordered;
    return detail::CompareNumbers(l.value_, r.value_, unordered) > 0 && !unordered;
  }
  friend bool operator==(const NumericType& l, const NumericType& r) { return !(l > r) && !(l < r); }
  friend bool operator!=(const NumericType& l, const NumericType& r) { return !(l == r); }
  friend bool operator<=(const NumericType& l, const NumericType& r) { return l == r || l < r; }
  friend bool operator>=(const NumericType& l, const NumericType& r) { return l == r || l > r; }

 private:
  T value_{};
};

class NumericTypeUntyped {
 public:
  /// NumericTypeExpectedException "The type of object in the NumericType constructor must be numeric."
  explicit NumericTypeUntyped(Value obj);
  const Value& GetValue() const { return value_; }
  /// Stores the value unchecked; a value of another kind fails at the next compare.
  void SetValue(Value newValue) { value_ = std::move(newValue); }
  ValueType type() const { return type_; }

  bool Equals(const NumericTypeUntyped* other) const { return other && *other == *this; }
  std::size_t GetHashCode() const { return std::hash<std::string>{}(value_.ToString()); }
  std::string ToString() const { return value_.ToString(); }

  /// A right value of another kind raises InvalidCastError (a 32-bit 5 against a 64-bit 5).
  friend bool operator<(const NumericTypeUntyped& l, const NumericTypeUntyped& r);
  friend bool operator>(const NumericTypeUntyped& l, const NumericTypeUntyped& r);
  friend bool operator==(const NumericTypeUntyped& l, const NumericTypeUntyped& r) { return !(l > r) && !(l < r); }
  friend bool operator!=(const NumericTypeUntyped& l, const NumericTypeUntyped& r) { return !(l == r); }
  friend bool operator<=(const NumericTypeUntyped& l, const NumericTypeUntyped& r) { return l == r || l < r; }
  friend bool operator>=(const NumericTypeUntyped& l, const NumericTypeUntyped& r) { return l == r || l > r; }

 private:
  Value value_;
  ValueType type_;
};

}  // namespace Korvi
