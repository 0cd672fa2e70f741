#pragma once
// Null-safe tests and lookups on maps (std::map, std::unordered_map and the
// like). A "null" value is a null pointer, an empty optional or a null Value.

#include <string>

#include "foundation/collections/ElementTraits.h"

namespace Korvi {

class DictionaryExtension {
 public:
  template <class Map>
  static bool IsNullOrEmpty(const Map* dict) {
    return dict == nullptr || dict->empty();
  }
  template <class Map>
  static bool IsNullOrEmpty(const Map& dict) {
    return dict.empty();
  }

  /// True when the key is there, its value is not null and the value's text form is not empty.
  template <class Map, class K>
  static bool Has(const Map* dict, const K& key) {
    return dict && Has(*dict, key);
  }
  template <class Map, class K>
  static bool Has(const Map& dict, const K& key) {
    const auto it = dict.find(key);
    if (it == dict.end()) return false;
    const auto& v = it->second;
    using V = std::decay_t<decltype(v)>;
    if constexpr (std::is_same_v<V, Value>) {
      if (v.IsNull()) return false;
    } else if constexpr (requires { v == nullptr; }) {
      if (v == nullptr) return false;
    } else if constexpr (requires { v.has_value(); }) {
      if (!v.has_value()) return false;
    }
    return !ElementText(v).empty();
  }

  /// The value under the key (also when that value is null); `defaultValue` when the
  /// map is null or empty or lacks the key.
  template <class Map, class K>
  static typename Map::mapped_type Get(const Map* dict, const K& key, typename Map::mapped_type defaultValue) {
    if (!dict) return defaultValue;
    return Get(*dict, key, std::move(defaultValue));
  }
  template <class Map, class K>
  static typename Map::mapped_type Get(const Map& dict, const K& key, typename Map::mapped_type defaultValue) {
    if (dict.empty()) return defaultValue;
    const auto it = dict.find(key);
    return it == dict.end() ? defaultValue : it->second;
  }
};

}  // namespace Korvi
