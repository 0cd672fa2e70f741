#pragma once
// Helpers on values whose type is known only at run time: the general value
// conversion with the display form for big integers, member reads by name
// (over FieldTables, since C++ has no reflection), the numeric-type test,
// enumeration flags and an array indexed by enumeration values.

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/data/FieldTable.h"
#include "foundation/data/Value.h"
#include "foundation/runtime/Errors.h"

namespace Korvi {

class FieldNotFoundException : public GeneralError {
 public:
  using GeneralError::GeneralError;
  const char* typeName() const noexcept override { return "FieldNotFoundException"; }
};
class PropertyNotFoundException : public GeneralError {
 public:
  using GeneralError::GeneralError;
  const char* typeName() const noexcept override { return "PropertyNotFoundException"; }
};
class PropertyOrFieldNotFoundException : public GeneralError {
 public:
  using GeneralError::GeneralError;
  const char* typeName() const noexcept override { return "PropertyOrFieldNotFoundException"; }
};

class ReflectionUtil {
 public:
  /// A big integer to text is its display form (NumericExtension::FormatNumber);
  /// anything else goes through ConvertTo in the current culture. Any failure gives
  /// false and a null value.
  static bool TryConvertValue(const Value& raw, ValueType type, Value& converted);
  /// Null gives the type's default (0, false; null for text and objects); a value that
  /// converts gives the converted value; one that does not gives `raw` itself.
  static Value ConvertValue(ValueType type, const Value& raw);

  /// The raw value converted to T. A value that cannot be converted raises
  /// InvalidCastError "Can't cast value '{0}' to type '{1}'" (the raw text, T's full name).
  /// Null text gives the empty text.
  template <class T>
  static T GetValue(const Value& raw) {
    constexpr ValueType target = ValueTypeOf<T>();
    Value v;
    try {
      v = ConvertValue(target, raw);
    } catch (const InvalidCastError&) {
      ThrowCannotCast(raw, target);
    }
    if constexpr (std::is_same_v<T, Value>) {
      return v;
    } else {
      if constexpr (std::is_same_v<T, std::string>) {
        if (v.IsNull()) return std::string();
      }
      if (auto* p = v.TryGet<T>()) return *p;
      ThrowCannotCast(raw, target);
    }
  }

 private:
  [[noreturn]] static void ThrowCannotCast(const Value& raw, ValueType target);
};

/// Member lookup flags, with the original runtime's values.
enum BindingFlags : int {
  Instance = 4,
  Static = 8,
  Public = 16,
  NonPublic = 32,
};

/// A record boxed with its field table, so that members can be read by name.
template <HasFieldTable T>
class BoxedRecord : public BoxedObject {
 public:
  BoxedRecord(T value, std::string typeName, std::string fullName = {})
      : value_(std::move(value)),
        name_(std::move(typeName)),
        fullName_(fullName.empty() ? name_ : std::move(fullName)) {}
  std::string ToString() const override { return fullName_; }
  std::string TypeFullName() const override { return fullName_; }
  std::string TypeName() const override { return name_; }
  bool TryGetMember(std::string_view name, bool field, int flags, Value& out) const override {
    if (!(flags & BindingFlags::Instance)) return false;
    const auto* info = T::Fields().Find(name, field ? MemberKind::Field : MemberKind::Property);
    if (!info) return false;
    if (info->isPublic ? !(flags & BindingFlags::Public) : !(flags & BindingFlags::NonPublic)) return false;
    out = info->get(value_);
    return true;
  }
  const T& value() const { return value_; }

 private:
  T value_;
  std::string name_, fullName_;
};

class ObjectExtension {
 public:
  /// The field's value as R; FieldNotFoundException "Couldn't find a field with the name of
  /// '{0}' inside of the object '{1}'" when there is none; a value of another type raises
  /// InvalidCastError (null reads as a null Value, and raises NullReferenceError for R other than Value).
  template <class R>
  static R GetField(const Value& obj, std::string_view name, int flags) {
    return As<R>(ReadField(obj, name, flags));
  }
  template <class R>
  static R GetProperty(const Value& obj, std::string_view name, int flags) {
    return As<R>(ReadProperty(obj, name, flags));
  }
  /// The field, else the property; neither raises PropertyOrFieldNotFoundException
  /// "Couldn't find a filed nor a property with the name of '{0}' inside of the object '{1}'".
  template <class R>
  static R GetFieldOrProperty(const Value& obj, std::string_view name, int flags) {
    return As<R>(ReadFieldOrProperty(obj, name, flags));
  }
  /// Follows a dotted path of members (instance, public and non-public); a null in the
  /// middle raises NullReferenceError at the next step.
  template <class R>
  static R GetNestedObject(const Value& obj, std::string_view path) {
    return As<R>(ReadNested(obj, path));
  }

  static bool IsNumbericType(const Value& obj);
  static bool IsNumbericType(ValueType type) { return IsNumericType(type); }

  static Value ReadField(const Value& obj, std::string_view name, int flags);
  static Value ReadProperty(const Value& obj, std::string_view name, int flags);
  static Value ReadFieldOrProperty(const Value& obj, std::string_view name, int flags);
  static Value ReadNested(const Value& obj, std::string_view path);

 private:
  template <class R>
  static R As(const Value& v) {
    if constexpr (std::is_same_v<R, Value>) {
      return v;
    } else {
      if (v.IsNull()) throw NullReferenceError();
      return v.Get<R>();
    }
  }
};

class EnumExtension {
 public:
  /// The integer values of both ORed together (5 | 4 is 5).
  template <class T>
  requires std::is_enum_v<T>
  static T SetFlag(T flags, T flag) {
    return static_cast<T>(static_cast<std::int32_t>(flags) | static_cast<std::int32_t>(flag));
  }
};

/// An array with one slot per value of TEnum, whose values must be exactly 0 to Count - 1.
template <class TEnum, class TValue, int Count>
requires std::is_enum_v<TEnum>
class EnumWrapper {
 public:
  TValue& operator[](TEnum key) { return data_[Index(key)]; }
  const TValue& operator[](TEnum key) const { return data_[Index(key)]; }
  static constexpr int size() { return Count; }

 private:
  static std::size_t Index(TEnum key) {
    const auto i = static_cast<long long>(key);
    if (i < 0 || i >= Count) throw OutOfRangeError();
    return static_cast<std::size_t>(i);
  }
  std::array<TValue, Count> data_{};
};

}  // namespace Korvi
