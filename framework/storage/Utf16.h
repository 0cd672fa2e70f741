#pragma once
// UTF-8 <-> UTF-16 for the few places where stored formats count lengths in
// 16-bit units (the text-list record, nicknames). Malformed UTF-8 becomes U+FFFD.

#include <string>
#include <string_view>

namespace Korvi {

class Utf16 {
 public:
  static std::u16string FromUtf8(std::string_view text);
  static std::string ToUtf8(std::u16string_view units);
  /// Number of UTF-16 units the UTF-8 text takes.
  static std::size_t Length(std::string_view text) { return FromUtf8(text).size(); }
};

}  // namespace Korvi
