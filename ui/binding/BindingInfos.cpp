/*
 * Fills the key list from a parsed JSON asset and finds entries by a scan from the front, so of
 * two entries with one name the earlier wins.
 */
#include "ui/binding/BindingInfos.h"

#include "platform/engine/JsonNumber.h"
#include "platform/engine/Log.h"

namespace Korvi {

const BindingInfo* BindingInfos::operator[](const std::string& key) const {
  for (const BindingInfo& info : properties)
    if (info.name == key) return &info;
  return nullptr;
}

void BindingInfos::FromJson(const nlohmann::ordered_json& json) {
  // Pointers handed out by the lookup point into this vector and are invalid from here on.
  properties.clear();
  if (!json.contains("properties")) return;
  try {
    for (const auto& entry : json.at("properties"))
      properties.push_back(
          {entry.value("name", std::string()), static_cast<BindingFieldType>(engine::JsonNumberOr(entry, "type", 0))});
  } catch (const std::exception& e) {
    // Entries read before the bad one go too: the list is whole or empty.
    properties.clear();
    engine::Log::Error(std::string("[KORVI::BindingInfos] FromJson:: ") + e.what());
  }
}

}  // namespace Korvi
