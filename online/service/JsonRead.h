#pragma once
// Integer reading of backend JSON values by the rule the backend's answers were
// written for: the value's text must read as a 32-bit integer ("5", 5, 5.0 are
// 5; 5.5, "x", true and null are not integers).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

struct JsonRead {
  /// `fallback` when the key is missing; std::nullopt when present but not an integer.
  static std::optional<std::int32_t> Int(const nlohmann::ordered_json& object, std::string_view key,
                                         std::int32_t fallback);
  static std::optional<std::int32_t> Int(const nlohmann::ordered_json& value);
  /// The text of a value: a string as it is, a number as its digits, "" for null or a missing key.
  static std::string Text(const nlohmann::ordered_json& object, std::string_view key);
};
