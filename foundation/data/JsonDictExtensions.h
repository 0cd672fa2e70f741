#pragma once
// Typed reads out of parsed JSON objects (see JsonReader for the number rule).
// A missing key is no error: GetString and GetInt give the caller's default and
// GetDictionaryList an empty list. A key present with JSON null is an error
// (NullReferenceError), as is a null map. Nothing is caught or logged here.
//
// Value text forms: a text as it is; an integer in decimal; a double in its
// general form in the invariant culture, whatever the player's locale, since
// answers and stored JSON are never display texts (7.0 gives "7", 2.5 "2.5"); a boolean "True" or
// "False"; an object or array a fixed type-name text no caller relies on.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Korvi {

class JsonDictExtensions {
 public:
  using Json = nlohmann::ordered_json;

  /// The value's text, or `defaultValue` (null stays null) when the key is missing.
  static std::optional<std::string> GetString(const Json* map, std::string_view key,
                                              std::optional<std::string> defaultValue);
  static std::string GetString(const Json& map, std::string_view key, std::string defaultValue);

  /// The value's text parsed as a 32-bit integer in the integer style of the current
  /// culture: FormatError for fractions, booleans, maps, lists, group separators or the
  /// empty text; OverflowError outside the 32-bit range.
  static int GetInt(const Json* map, std::string_view key, int defaultValue);
  static int GetInt(const Json& map, std::string_view key, int defaultValue) { return GetInt(&map, key, defaultValue); }

  /// The maps of the list under the key, the same objects (not copies); a null entry
  /// stays a null pointer. A value that is not a list, or an element that is neither a
  /// map nor null, raises InvalidCastError.
  static std::vector<const Json*> GetDictionaryList(const Json* map, std::string_view key);
  static std::vector<const Json*> GetDictionaryList(const Json& map, std::string_view key) {
    return GetDictionaryList(&map, key);
  }

  /// The default text form of one JSON value (a null value raises NullReferenceError).
  static std::string ValueText(const Json& value);
};

}  // namespace Korvi
