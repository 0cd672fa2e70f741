#pragma once
// Records read by name (CSV headers, reflection paths) declare their members in
// a table, since C++ has no reflection: each entry names a member, tells
// whether it is a property or a field and whether it is public, gives its kind
// and the original runtime's full type name, and reads or writes it as a Value.
//
//   struct CatRecord {
//     int id = 0; std::string name; float speed = 0;
//     static const Korvi::FieldTable<CatRecord>& Fields() {
//       static const Korvi::FieldTable<CatRecord> t{
//           Korvi::Property("id", &CatRecord::id), Korvi::Property("name", &CatRecord::name),
//           Korvi::Property("speed", &CatRecord::speed)};
//       return t;
//     }
//   };

#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/data/Value.h"

namespace Korvi {

enum class MemberKind { Property, Field };

template <class T>
struct FieldInfo {
  std::string name;
  MemberKind member = MemberKind::Property;
  bool isPublic = true;
  ValueType type = ValueType::Object;
  std::string typeFullName;
  std::function<Value(const T&)> get;
  /// Writes a value that already has `type` (InvalidCastError otherwise).
  std::function<void(T&, const Value&)> set;
};

template <class T>
class FieldTable {
 public:
  FieldTable(std::initializer_list<FieldInfo<T>> fields) : fields_(fields) {}
  /// The entry with exactly this name (case-sensitive) and member kind, or null.
  const FieldInfo<T>* Find(std::string_view name, MemberKind member = MemberKind::Property) const {
    for (const auto& f : fields_)
      if (f.member == member && f.name == name) return &f;
    return nullptr;
  }
  const std::vector<FieldInfo<T>>& fields() const { return fields_; }

 private:
  std::vector<FieldInfo<T>> fields_;
};

template <class T>
concept HasFieldTable = requires {
  { T::Fields() } -> std::convertible_to<const FieldTable<T>&>;
};

namespace detail {

template <class M>
std::string MemberTypeName() {
  constexpr ValueType vt = ValueTypeOf<M>();
  if constexpr (vt == ValueType::Object)
    return "System.Object";
  else
    return TypeFullName(vt);
}

template <class T, class M>
FieldInfo<T> MakeMember(std::string name, M T::*member, MemberKind kind, bool isPublic, std::string typeName) {
  FieldInfo<T> f;
  f.name = std::move(name);
  f.member = kind;
  f.isPublic = isPublic;
  f.type = ValueTypeOf<M>();
  f.typeFullName = typeName.empty() ? MemberTypeName<M>() : std::move(typeName);
  if constexpr (std::is_same_v<M, Value>) {
    // A boxed member holds anything: read and written as it is.
    f.get = [member](const T& t) { return t.*member; };
    f.set = [member](T& t, const Value& v) { t.*member = v; };
  } else if constexpr (std::is_enum_v<M>) {
    using U = std::underlying_type_t<M>;
    f.get = [member](const T& t) { return Value(static_cast<U>(t.*member)); };
    f.set = [member](T& t, const Value& v) { t.*member = static_cast<M>(v.Get<U>()); };
  } else if constexpr (std::is_constructible_v<Value, const M&> && ValueTypeOf<M>() != ValueType::Object) {
    f.get = [member](const T& t) { return Value(t.*member); };
    f.set = [member](T& t, const Value& v) { t.*member = v.Get<M>(); };
  } else {
    // A member of a kind a Value cannot hold: readable and writable only through its own code.
    f.get = [](const T&) -> Value { throw InvalidCastError("Specified cast is not valid."); };
    f.set = [](T&, const Value&) { throw InvalidCastError("Specified cast is not valid."); };
  }
  return f;
}

}  // namespace detail

/// A public property backed by a data member. `typeName` overrides the full type name
/// (for members of the game's own types).
template <class T, class M>
FieldInfo<T> Property(std::string name, M T::*member, std::string typeName = {}) {
  return detail::MakeMember(std::move(name), member, MemberKind::Property, true, std::move(typeName));
}

/// A field (public unless `isPublic` is false).
template <class T, class M>
FieldInfo<T> Field(std::string name, M T::*member, bool isPublic = true, std::string typeName = {}) {
  return detail::MakeMember(std::move(name), member, MemberKind::Field, isPublic, std::move(typeName));
}

}  // namespace Korvi
