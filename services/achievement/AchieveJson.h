#pragma once
// Reading the record lists of the achievement settings assets.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace Korvi::Achievement {

/// `items` := the records of json["items"] through T::FromJson. A malformed
/// asset logs an error naming `owner` and leaves the list empty.
template <class T>
void ReadItems(const nlohmann::ordered_json& json, std::vector<T>& items, const char* owner) {
  items.clear();
  try {
    for (const auto& record : json.value("items", nlohmann::ordered_json::array()))
      items.push_back(T::FromJson(record));
  } catch (const nlohmann::json::exception& e) {
    items.clear();
    engine::Log::Error(std::string("[KORVI::") + owner + "] FromJson:: " + e.what());
  }
}

}  // namespace Korvi::Achievement
