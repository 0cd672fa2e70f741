/*
 * Fills three word lists from the settings asset and answers whether a text is in one of them. The
 * lookups compare exactly, so case matters. The lists are not checked against each other: an
 * action may name a category that is not listed.
 */
#include "services/achievement/AchievePropertyKeys.h"

#include <algorithm>

#include "platform/engine/JsonNumber.h"

namespace Korvi::Achievement {

bool AchievePropertyKeys::IsExistsCategory(const std::string& category) const {
  return std::ranges::any_of(categories, [&](const CategoryKey& k) { return k.category == category; });
}

bool AchievePropertyKeys::IsExistsAction(const std::string& action) const {
  return std::ranges::any_of(actions, [&](const ActionKey& k) { return k.action == action; });
}

bool AchievePropertyKeys::IsExistsName(const std::string& name) const {
  return std::ranges::any_of(names, [&](const NameKey& k) { return k.name == name; });
}

void AchievePropertyKeys::FromJson(const nlohmann::ordered_json& json) {
  // Cleared first so that a reload replaces the old entries instead of adding to them.
  categories.clear();
  actions.clear();
  names.clear();
  try {
    // A list absent from the asset reads as empty through this default and is not an error.
    const auto none = nlohmann::ordered_json::array();
    for (const auto& c : json.value("categories", none))
      categories.push_back(
          {static_cast<AchievePropertyType>(engine::JsonNumberOr(c, "type", 0)), c.value("category", "")});
    for (const auto& a : json.value("actions", none))
      actions.push_back({a.value("categories", std::vector<std::string>{}), a.value("action", "")});
    for (const auto& n : json.value("names", none)) names.push_back({n.value("name", ""), n.value("desc", "")});
  } catch (const std::exception& e) {  // nlohmann's, or a number that does not fit
    // A bad record among the names is met after the other two lists are filled, so all three are
    // emptied rather than left half read.
    categories.clear();
    actions.clear();
    names.clear();
    engine::Log::Error(std::string("[KORVI::AchievePropertyKeys] FromJson:: ") + e.what());
  }
}

}  // namespace Korvi::Achievement
