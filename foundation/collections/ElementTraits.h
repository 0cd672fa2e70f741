#pragma once
// What the generic helpers need of an element: its text form, and a clone.
// Text forms follow the original runtime: texts and characters as they are, integers in
// decimal and floats in the general form of the current culture, booleans
// "True"/"False", Values by their ToString, types with a ToString() member by
// that; a null pointer element raises NullReferenceError.

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "foundation/data/Value.h"
#include "foundation/runtime/Errors.h"
#include "foundation/text/NumberFormatter.h"

namespace Korvi {

template <class T>
concept HasToStringMember = requires(const T& t) {
  { t.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
concept HasCloneMember = requires(const T& t) {
  t.Clone();
};

template <class T>
std::string ElementText(const T& v) {
  if constexpr (std::is_same_v<T, std::string>)
    return v;
  else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    if (!v) throw NullReferenceError();
    return v;
  } else if constexpr (std::is_same_v<T, bool>)
    return v ? "True" : "False";
  else if constexpr (std::is_same_v<T, char>)
    return std::string(1, v);
  else if constexpr (std::is_same_v<T, char16_t>)
    return Value(v).ToString();
  else if constexpr (std::is_arithmetic_v<T>)
    return NumberFormatter::Format(v);
  else if constexpr (std::is_same_v<T, Value>)
    return v.ToString();
  else if constexpr (requires {
                       v == nullptr;
                       *v;
                     }) {
    if (v == nullptr) throw NullReferenceError();
    return ElementText(*v);
  } else if constexpr (requires {
                         v.has_value();
                         *v;
                       }) {
    if (!v.has_value()) throw NullReferenceError();
    return ElementText(*v);
  } else if constexpr (HasToStringMember<T>)
    return v.ToString();
  else if constexpr (std::is_enum_v<T>)
    return NumberFormatter::Format(static_cast<std::underlying_type_t<T>>(v));
  else
    static_assert(sizeof(T) == 0, "element has no text form");
}

/// The element's own clone: T::Clone() when it has one, else a copy.
template <class T>
T ElementClone(const T& v) {
  if constexpr (HasCloneMember<T>)
    return v.Clone();
  else
    return v;
}

}  // namespace Korvi
