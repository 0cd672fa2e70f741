/*
 * Reads backend text into JSON and picks integers and strings out of it without throwing on
 * malformed text or wrong types. Parse measures the nesting first and only then runs the parser;
 * the Int and Text readers work on the values that come out.
 */
#include "online/service/JsonRead.h"

#include "platform/engine/JsonNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The deepest nesting of arrays and objects in the text, counted outside
// strings; the count stops once it passes `limit`.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so the quote in \" does not end the string and brackets after
      // it stay uncounted.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Opening brackets raise the depth before it is compared, so [{}] gives 2 and a bare number
      // gives 0.
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      // Stray closers can take this below zero; such text is malformed and the parser rejects it.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

nlohmann::ordered_json JsonRead::Parse(std::string_view text) {
  // Checked before parsing, so no overly deep value is ever built. Depth 64 passes and 65 is
  // discarded.
  if (NestingDepth(text, kMaxDepth) > kMaxDepth) return nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
  return nlohmann::ordered_json::parse(text, nullptr, false);
}

std::optional<std::int32_t> JsonRead::Int(const nlohmann::ordered_json& v) {
  if (v.is_number()) return engine::JsonNumber<std::int32_t>(v);
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    std::int32_t out = 0;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over: "+5" reads
    // as 5.
    if (b != e && *b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, out);
    // The whole text must be used up and fit: "5x", "" and "2147483648" all give nullopt.
    if (ec != std::errc() || p != e || b == e) return std::nullopt;
    return out;
  }
  return std::nullopt;
}

std::optional<std::int32_t> JsonRead::Int(const nlohmann::ordered_json& object, std::string_view key,
                                          std::int32_t fallback) {
  if (!object.is_object()) return fallback;
  auto it = object.find(std::string(key));
  if (it == object.end()) return fallback;
  return Int(*it);
}

std::string JsonRead::Text(const nlohmann::ordered_json& object, std::string_view key) {
  if (!object.is_object()) return {};
  auto it = object.find(std::string(key));
  if (it == object.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  // Other values come out as compact JSON: 5 as "5", true as "true".
  return it->dump();
}
