#pragma once
// Parsed JSON as the game reads server answers and stored data: nlohmann's
// ordered JSON (keys keep their order) with the original reader's number rule:
// a number whose text contains "." is a double, any other number a 64-bit
// integer, both parsed in the invariant culture whatever the player's locale
// (answers and stored data are never display texts), and a number that does
// not parse that way is read as 0 (so "1e5" and integers beyond 64 bits read as 0).
// Malformed text raises FormatError.

#include <string_view>

#include <nlohmann/json.hpp>

namespace Korvi {

class JsonReader {
 public:
  static nlohmann::ordered_json Parse(std::string_view text);
};

}  // namespace Korvi
