#pragma once
// The fields of one backend call as a growing "&name=value" text. Names and
// values are percent-encoded over their UTF-8 bytes (all but A-Z a-z 0-9 - _ . ~),
// so an "&", "=" or space inside a player name or a JSON text stays inside its field.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class RequestBody {
 public:
  static constexpr std::string_view QS_FORMAT = "&{0}={1}";

  RequestBody& Add(std::string_view name, std::string_view text);
  /// An absent text is sent as the empty value.
  RequestBody& Add(std::string_view name, const std::optional<std::string>& text);
  RequestBody& Add(std::string_view name, std::int64_t value);
  RequestBody& Add(std::string_view name, int value) { return Add(name, static_cast<std::int64_t>(value)); }
  /// Flags travel as 1 or 0, never as words.
  RequestBody& Add(std::string_view name, bool flag) { return Add(name, static_cast<std::int64_t>(flag ? 1 : 0)); }
  RequestBody& Add(std::string_view name, const std::string& text) { return Add(name, std::string_view(text)); }
  RequestBody& Add(std::string_view name, const char* text) { return Add(name, std::string_view(text ? text : "")); }

  const std::string& ToString() const { return text_; }
  bool empty() const { return text_.empty(); }

 private:
  std::string text_;
};
