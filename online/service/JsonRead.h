#pragma once
// Parsing of backend texts with a bound on their nesting, and integer reading
// of backend JSON values by the rule the backend's answers were
// written for: the value's text must read as a 32-bit integer ("5", 5, 5.0 are
// 5; 5.5, "x", true and null are not integers).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

struct JsonRead {
  /// Arrays and objects nested deeper than this make a text malformed: copies,
  /// dumps and record readers of a value walk it recursively, and no answer or
  /// stored document of the game comes near it.
  static constexpr int kMaxDepth = 64;

  /// The text parsed as JSON, or a discarded value (as nlohmann's non-throwing
  /// parse gives) when it is malformed or nests deeper than kMaxDepth. Every
  /// answer of the backend, and every document the local backend takes, is read so.
  static nlohmann::ordered_json Parse(std::string_view text);

  /// `fallback` when the key is missing; std::nullopt when present but not an integer.
  static std::optional<std::int32_t> Int(const nlohmann::ordered_json& object, std::string_view key,
                                         std::int32_t fallback);
  static std::optional<std::int32_t> Int(const nlohmann::ordered_json& value);
  /// The text of a value: a string as it is, a number as its digits, "" for null or a missing key.
  static std::string Text(const nlohmann::ordered_json& object, std::string_view key);
};
