#pragma once
// Formats, concatenations and joins built in one reusable buffer (one per
// thread, so that no two threads ever share it); each call returns a new text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/data/Value.h"

namespace Korvi {

class StringUtil {
 public:
  /// The composite format applied to the arguments (FormatError for a malformed
  /// format or an index past the arguments).
  template <class... Args>
  requires(sizeof...(Args) >= 1 && sizeof...(Args) <= 3) static std::string
      Format(std::string_view format, const Args&... args) {
    const std::vector<Value> boxed{Value(args)...};
    return FormatArgs(format, boxed);
  }
  /// The same over an array; the empty text when the format or the array is empty.
  static std::string Format(std::string_view format, const std::vector<Value>& args) {
    if (format.empty() || args.empty()) return {};
    return FormatArgs(format, args);
  }

  /// The texts in order; a null text adds nothing.
  static std::string Concat(std::initializer_list<std::optional<std::string_view>> texts);
  static std::string Concat(const std::vector<std::optional<std::string>>& texts);
  /// The objects' text forms; a null object adds nothing.
  static std::string ConcatObjects(std::initializer_list<Value> objects);
  /// The elements' text forms; a null element raises NullReferenceError.
  static std::string Concat(const std::vector<Value>& objects);

  static std::string Join(std::string_view separator, const std::vector<std::string>& texts);
  /// A null element adds nothing but keeps its separators.
  static std::string Join(std::string_view separator, const std::vector<Value>& objects);

  /// Leading null or empty values are skipped; the rest are joined with "/" one by one,
  /// so a later empty value leaves a "/" ("a", "", "b" gives "a//b").
  static std::string Combine(const std::vector<std::optional<std::string>>& values);

 private:
  static std::string FormatArgs(std::string_view format, const std::vector<Value>& args);
  static std::string& Buffer();
};

}  // namespace Korvi
