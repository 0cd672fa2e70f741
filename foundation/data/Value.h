#pragma once
// A boxed value: what the original passes around as an untyped object (event
// and data-context parameters, values read by name, composite-format
// arguments). Access is checked: `Get<T>()` raises InvalidCastError unless the
// value holds exactly a T. Conversions between kinds go through ConvertTo,
// which follows the runtime's general value conversion (see ConvertTo).
//
// ValueType numbers follow the original runtime's type codes, so that the
// "numeric" test (codes 5 to 15) reads the same.

#include <compare>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "foundation/runtime/BigInteger.h"
#include "foundation/runtime/Decimal.h"
#include "foundation/runtime/Errors.h"
#include "foundation/text/Culture.h"

namespace Korvi {

enum class ValueType : int {
  Null = 0,
  Object = 1,
  Bool = 3,
  Char = 4,
  SByte = 5,
  Byte = 6,
  Int16 = 7,
  UInt16 = 8,
  Int32 = 9,
  UInt32 = 10,
  Int64 = 11,
  UInt64 = 12,
  Single = 13,
  Double = 14,
  Decimal = 15,
  String = 18,
  BigInteger = 19,  // not a runtime type code: the big integer is an object there
};

/// Base of any other object boxed in a Value (records, enumerations with names, ...).
class BoxedObject {
 public:
  virtual ~BoxedObject() = default;
  /// The object's own text form.
  virtual std::string ToString() const = 0;
  /// The full type name, e.g. "Cushion.CatRecord".
  virtual std::string TypeFullName() const = 0;
  /// The short type name, e.g. "CatRecord".
  virtual std::string TypeName() const { return TypeFullName(); }
  /// Identity unless overridden.
  virtual bool Equals(const BoxedObject& other) const { return this == &other; }
  /// Reads a member by name for the reflection helpers: `field` tells a field from a
  /// property, `flags` are the lookup flags (see ObjectExtension). False when there is
  /// no such member.
  virtual bool TryGetMember(std::string_view name, bool field, int flags, class Value& out) const { return false; }
};

/// True for the numeric kinds (the integers of every width, float, double, decimal).
constexpr bool IsNumericType(ValueType t) noexcept {
  const int c = static_cast<int>(t);
  return c >= 5 && c <= 15;
}

/// The original runtime's full type name of a kind ("System.Int32", "System.Single", ...).
const char* TypeFullName(ValueType t) noexcept;

class Value {
 public:
  using Object = std::shared_ptr<const BoxedObject>;
  using Storage =
      std::variant<std::monostate, bool, char16_t, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
                   std::uint32_t, std::int64_t, std::uint64_t, float, double, Decimal, std::string, BigInteger, Object>;

  Value() = default;
  Value(std::nullptr_t) {}  // NOLINT
  template <class T>
  requires(!std::is_enum_v<std::decay_t<T>> && !std::is_same_v<std::decay_t<T>, Value> &&
           !std::is_same_v<std::decay_t<T>, const char*> && !std::is_same_v<std::decay_t<T>, char*> &&
           !std::is_same_v<std::decay_t<T>, char> && !std::is_same_v<std::decay_t<T>, long long> &&
           !std::is_same_v<std::decay_t<T>, unsigned long long> && !std::is_same_v<std::decay_t<T>, long> &&
           !std::is_same_v<std::decay_t<T>, unsigned long> && std::is_constructible_v<Storage, T>) Value(T&& v)
      : v_(std::forward<T>(v)) {}  // NOLINT: boxing is implicit, as in the original
  Value(const char* s) : v_(s ? Storage(std::string(s)) : Storage()) {}        // NOLINT
  Value(std::string_view s) : v_(std::string(s)) {}                            // NOLINT
  Value(char c) : v_(static_cast<char16_t>(static_cast<unsigned char>(c))) {}  // NOLINT
  Value(long v) : v_(static_cast<std::int64_t>(v)) {}                          // NOLINT
  Value(unsigned long v) : v_(static_cast<std::uint64_t>(v)) {}                // NOLINT
  Value(long long v) : v_(static_cast<std::int64_t>(v)) {}                     // NOLINT
  Value(unsigned long long v) : v_(static_cast<std::uint64_t>(v)) {}           // NOLINT
  /// An enumeration boxes as its underlying integer.
  template <class E>
  requires std::is_enum_v<E> Value(E e) : Value(static_cast<std::underlying_type_t<E>>(e)) {}  // NOLINT

  ValueType type() const noexcept;
  bool IsNull() const noexcept { return v_.index() == 0; }
  bool IsNumeric() const noexcept { return IsNumericType(type()); }

  template <class T>
  bool Is() const noexcept {
    return std::holds_alternative<T>(v_);
  }
  /// The held T; InvalidCastError when the value holds anything else.
  template <class T>
  const T& Get() const {
    if (auto* p = std::get_if<T>(&v_)) return *p;
    throw InvalidCastError("Specified cast is not valid.");
  }
  template <class T>
  const T* TryGet() const noexcept {
    return std::get_if<T>(&v_);
  }

  /// The default text form in `culture`: numbers in the general format, booleans
  /// "True"/"False", null as the empty text, objects by their own ToString.
  std::string ToString(const Culture& culture = Culture::Current()) const;
  /// Formats with a number format ("N0", "0.00", ...); non-numbers ignore the format.
  std::string ToString(std::string_view format, const Culture& culture = Culture::Current()) const;
  /// The runtime's full type name of what is held ("System.Int32"; an object's own name).
  std::string TypeFullName() const;

  const Storage& storage() const noexcept { return v_; }

  /// Same kind and equal contents (a float 1 is not equal to a double 1; objects by Equals).
  friend bool operator==(const Value& a, const Value& b);

 private:
  Storage v_;
};

/// The runtime's general value conversion of `v` to kind `target`:
///  - a value already of that kind comes back unchanged;
///  - numbers convert between numeric kinds: fractions to integers go to the
///    nearest integer, halves to even; outside the target's range: OverflowError;
///  - a number converts to a boolean as (value != 0); a boolean to a number as 1 or 0;
///  - a character converts to and from the integer kinds (range checked);
///  - text is parsed in `culture` (integers in the integer style, floats and doubles
///    in the float style with group separators, decimals in the number style,
///    booleans as True/False in any case, a character from a one-unit text):
///    FormatError or OverflowError when it does not parse;
///  - anything converts to text as its default text form;
///  - every other pairing (null included, and the big integer or an object to
///    anything but text) raises InvalidCastError.
Value ConvertTo(const Value& v, ValueType target, const Culture& culture = Culture::Current());

/// The ValueType a C++ type boxes as.
template <class T>
constexpr ValueType ValueTypeOf() {
  using U = std::decay_t<T>;
  if constexpr (std::is_same_v<U, bool>)
    return ValueType::Bool;
  else if constexpr (std::is_same_v<U, char16_t>)
    return ValueType::Char;
  else if constexpr (std::is_same_v<U, std::int8_t>)
    return ValueType::SByte;
  else if constexpr (std::is_same_v<U, std::uint8_t>)
    return ValueType::Byte;
  else if constexpr (std::is_same_v<U, std::int16_t>)
    return ValueType::Int16;
  else if constexpr (std::is_same_v<U, std::uint16_t>)
    return ValueType::UInt16;
  else if constexpr (std::is_same_v<U, std::int32_t>)
    return ValueType::Int32;
  else if constexpr (std::is_same_v<U, std::uint32_t>)
    return ValueType::UInt32;
  else if constexpr (std::is_same_v<U, std::int64_t> || std::is_same_v<U, long long>)
    return ValueType::Int64;
  else if constexpr (std::is_same_v<U, std::uint64_t> || std::is_same_v<U, unsigned long long>)
    return ValueType::UInt64;
  else if constexpr (std::is_same_v<U, float>)
    return ValueType::Single;
  else if constexpr (std::is_same_v<U, double>)
    return ValueType::Double;
  else if constexpr (std::is_same_v<U, Decimal>)
    return ValueType::Decimal;
  else if constexpr (std::is_same_v<U, std::string>)
    return ValueType::String;
  else if constexpr (std::is_same_v<U, BigInteger>)
    return ValueType::BigInteger;
  else if constexpr (std::is_enum_v<U>)
    return ValueTypeOf<std::underlying_type_t<U>>();
  else
    return ValueType::Object;
}

}  // namespace Korvi
