/*
 * Looks up the template path for a panel type or a backdrop type and fills both tables from JSON.
 * Panel templates are searched in list order, while backdrop items are first turned into a map
 * keyed by the enum.
 */
#include "ui/navigation/PanelTemplates.h"

#include "foundation/runtime/Errors.h"

namespace Korvi {

std::optional<PanelBackdropType> ParsePanelBackdropType(std::string_view name) {
  // The index is the enum value: "Gray" is at index 2 and gives PanelBackdropType::Gray. Names and
  // enum values must therefore stay in the same order.
  for (size_t i = 0; i < std::size(kPanelBackdropTypeNames); ++i)
    if (kPanelBackdropTypeNames[i] == name) return static_cast<PanelBackdropType>(i);
  return std::nullopt;
}

const PanelTemplate* PanelTemplates::operator[](const std::string& type) const {
  for (const PanelTemplate& t : templates)
    if (t.name == type) return &t;
  return nullptr;
}

void PanelTemplates::FromJson(const nlohmann::ordered_json& json) {
  templates.clear();
  if (!json.contains("templates")) return;
  for (const auto& entry : json.at("templates"))
    templates.push_back({entry.value("name", std::string()), entry.value("templatePanel", std::string())});
}

const std::string* PanelBackdropTemplates::operator[](PanelBackdropType type) {
  // Once the table is filled, later edits to items are not seen until the table is cleared.
  if (table.empty()) {
    std::map<PanelBackdropType, std::string> built;
    for (const PanelBackdropTemplate& item : items) {
      std::optional<PanelBackdropType> parsed = ParsePanelBackdropType(item.key);
      if (!parsed) throw ArgumentError("Requested value '" + item.key + "' was not found.");
      if (!built.emplace(*parsed, item.value).second)
        throw ArgumentError("An item with the same key has already been added. Key: " + item.key);
    }
    // Moved in only when complete, so a bad or repeated key throws and leaves the table empty.
    table = std::move(built);
  }
  auto it = table.find(type);
  return it == table.end() ? nullptr : &it->second;
}

void PanelBackdropTemplates::FromJson(const nlohmann::ordered_json& json) {
  items.clear();
  table.clear();
  if (!json.contains("items")) return;
  for (const auto& entry : json.at("items"))
    items.push_back({entry.value("key", std::string()), entry.value("value", std::string())});
}

}  // namespace Korvi
