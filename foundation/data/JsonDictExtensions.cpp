/*
 * Reads values out of a parsed JSON object through one shared lookup, which throws for an unusable
 * map and tells a missing key from a present one. The scalar getters turn the value into text
 * first, so GetInt parses what GetString would return: 7, "7" and 7.0 all read as 7.
 */
#include "foundation/data/JsonDictExtensions.h"

#include "foundation/runtime/Errors.h"
#include "foundation/text/NumberFormatter.h"
#include "foundation/text/NumberParser.h"

namespace Korvi {
namespace {

using Json = nlohmann::ordered_json;

// Null means only that the key is missing. A key holding JSON null gives a pointer to that null
// value, so callers' defaults do not hide it.
const Json* Lookup(const Json* map, std::string_view key) {
  if (!map || map->is_null()) throw NullReferenceError();
  if (!map->is_object()) throw InvalidCastError("The JSON value is not a dictionary.");
  const auto it = map->find(key);
  return it == map->end() ? nullptr : &*it;
}

}  // namespace

std::string JsonDictExtensions::ValueText(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null:
      throw NullReferenceError();
    case Json::value_t::string:
      return v.get_ref<const std::string&>();
    case Json::value_t::number_integer:
      return NumberFormatter::Format(v.get<std::int64_t>(), "", Culture::Invariant());
    // Unsigned values need their own case: 18446744073709551615 read as a signed 64-bit number
    // would print as -1.
    case Json::value_t::number_unsigned:
      return NumberFormatter::Format(v.get<std::uint64_t>(), "", Culture::Invariant());
    case Json::value_t::number_float:
      return NumberFormatter::Format(v.get<double>(), "", Culture::Invariant());
    case Json::value_t::boolean:
      return v.get<bool>() ? "True" : "False";
    case Json::value_t::object:
      return "System.Collections.Generic.Dictionary`2[System.String,System.Object]";
    case Json::value_t::array:
      return "System.Collections.Generic.List`1[System.Object]";
    default:
      return "System.Object";
  }
}

std::optional<std::string> JsonDictExtensions::GetString(const Json* map, std::string_view key,
                                                         std::optional<std::string> defaultValue) {
  const Json* v = Lookup(map, key);
  if (!v) return defaultValue;
  return ValueText(*v);
}

std::string JsonDictExtensions::GetString(const Json& map, std::string_view key, std::string defaultValue) {
  const Json* v = Lookup(&map, key);
  if (!v) return defaultValue;
  return ValueText(*v);
}

int JsonDictExtensions::GetInt(const Json* map, std::string_view key, int defaultValue) {
  const Json* v = Lookup(map, key);
  if (!v) return defaultValue;
  return NumberParser::ParseInteger<int>(ValueText(*v), Culture::Invariant());
}

// The pointers lead into `map`, which must outlive them and stay unmodified. One bad element fails
// the whole call.
std::vector<const Json*> JsonDictExtensions::GetDictionaryList(const Json* map, std::string_view key) {
  const Json* v = Lookup(map, key);
  std::vector<const Json*> result;
  if (!v) return result;
  if (v->is_null()) throw NullReferenceError();
  if (!v->is_array()) throw InvalidCastError("The JSON value is not a list.");
  result.reserve(v->size());
  for (const auto& e : *v) {
    // Null entries keep their place, so result indexes match those of the JSON list.
    if (e.is_null())
      result.push_back(nullptr);
    else if (e.is_object())
      result.push_back(&e);
    else
      throw InvalidCastError("The list element is not a dictionary.");
  }
  return result;
}

}  // namespace Korvi
