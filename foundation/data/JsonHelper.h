#pragma once
// Bare arrays to and from JSON by wrapping them in an object with the one
// member "items", as the engine's record serialiser needs. Elements convert
// through nlohmann's to_json / from_json for T. A text without "items" gives
// an empty array; malformed text raises FormatError.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/runtime/Errors.h"

namespace Korvi {

class JsonHelper {
 public:
  template <class T>
  static std::vector<T> FromJson(std::string_view json) {
    nlohmann::ordered_json j;
    try {
      j = nlohmann::ordered_json::parse(json);
    } catch (const nlohmann::json::exception& e) {
      throw FormatError(e.what());
    }
    const auto it = j.find("items");
    if (it == j.end() || it->is_null()) return {};
    return it->get<std::vector<T>>();
  }

  template <class T>
  static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    nlohmann::ordered_json wrapper;
    wrapper["items"] = array;
    return wrapper.dump(prettyPrint ? 4 : -1);
  }
};

}  // namespace Korvi
