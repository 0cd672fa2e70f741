/*
 * Builds the items from the settings asset and finds them by id or by key. Both lookups scan the
 * list from the front and return a pointer into it, which holds only until the list is changed.
 */
#include "services/achievement/AchieveItems.h"

#include "platform/engine/JsonNumber.h"
#include "services/achievement/AchieveJson.h"
#include "services/achievement/AchieveUtil.h"

namespace Korvi::Achievement {

// Members are initialised in the order of their declaration, so the hash and both flags are
// computed from the parameters before the texts are moved out of them.
AchieveItem::AchieveItem(int id_, std::string category_, std::string action_, std::string name_)
    : id(id_),
      hash(AchieveUtil::MakeAchieveItemHash(category_, action_, name_)),
      category(std::move(category_)),
      hasAction(!action_.empty()),
      action(std::move(action_)),
      hasName(!name_.empty()),
      name(std::move(name_)) {}

AchieveItem AchieveItem::FromJson(const nlohmann::ordered_json& json) {
  AchieveItem item(engine::JsonNumberOr(json, "id", 0), json.value("category", ""), json.value("action", ""),
                   json.value("name", ""));
  item.hash = engine::JsonNumberOr(json, "hash", item.hash);
  item.type = static_cast<AchievePropertyType>(engine::JsonNumberOr(json, "type", 0));
  return item;
}

const AchieveItem* AchieveItems::Get(int itemId) const {
  for (const AchieveItem& item : items)
    if (item.id == itemId) return &item;
  return nullptr;
}

const AchieveItem* AchieveItems::GetByHash(int hash) const {
  for (const AchieveItem& item : items)
    if (item.hash == hash) return &item;
  return nullptr;
}

void AchieveItems::FromJson(const nlohmann::ordered_json& json) { ReadItems(json, items, "AchieveItems"); }

}  // namespace Korvi::Achievement
