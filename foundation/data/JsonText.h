#pragma once
// The compact text of a JSON value, byte for byte what nlohmann's dump() writes
// (no indent, UTF-8 kept, the library's escapes), in one pass into one buffer.
// The library's writer goes through a generic output adapter a character at a
// time and decodes every string as UTF-8; a large document sent on the main
// thread (the synchronisation body) spends much of its frame there. Text that
// is plain ASCII is copied in runs; whatever this writer does not handle itself
// (numbers with a fraction, strings with bytes above 0x7F, binary values) is
// written by the library, so that its rules (shortest round-trip digits, UTF-8
// checks and their exceptions) stay the only ones.

#include <string>

#include <nlohmann/json.hpp>

namespace Korvi {

class JsonText {
 public:
  /// value.dump(), the same bytes; throws what dump() throws (a string that is not UTF-8).
  static std::string Compact(const nlohmann::ordered_json& value);
  /// Appends Compact(value) to `out`.
  static void AppendCompact(std::string& out, const nlohmann::ordered_json& value);
};

}  // namespace Korvi
