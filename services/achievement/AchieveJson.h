#pragma once
// Reading the record lists of the achievement settings assets.

#include <exception>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace Korvi::Achievement {

/// `items` := the records of json["items"] through T::FromJson. A malformed
/// asset (a number that does not fit its field among it) logs an error naming
/// `owner` and leaves the list empty.
template <class T>
void ReadItems(const nlohmann::ordered_json& json, std::vector<T>& items, const char* owner) {
  items.clear();
  try {
    for (const auto& record : json.value("items", nlohmann::ordered_json::array()))
      items.push_back(T::FromJson(record));
  } catch (const std::exception& e) {  // nlohmann's, or a number that does not fit
    items.clear();
    engine::Log::Error(std::string("[KORVI::") + owner + "] FromJson:: " + e.what());
  }
}

}  // namespace Korvi::Achievement
