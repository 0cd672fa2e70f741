#include "ui/binding/BindingInfos.h"

namespace Korvi {

const BindingInfo* BindingInfos::operator[](const std::string& key) const {
  for (const BindingInfo& info : properties)
    if (info.name == key) return &info;
  return nullptr;
}

void BindingInfos::FromJson(const nlohmann::ordered_json& json) {
  properties.clear();
  if (!json.contains("properties")) return;
  for (const auto& entry : json.at("properties"))
    properties.push_back({entry.value("name", std::string()), static_cast<BindingFieldType>(entry.value("type", 0))});
}

}  // namespace Korvi
