/*
 * Decides which achievements are unlocked by testing stored progress values against the conditions
 * of each setting. A property turns its item id into a store key through AchieveItems and reads
 * the value from AchieveStore; a setting combines its properties. The unlock state is worked out
 * anew on each call, while keys, totals and the id table are kept after their first use.
 */
#include "services/achievement/AchieveSettings.h"

#include "platform/engine/JsonNumber.h"
#include "services/achievement/AchieveItems.h"
#include "services/achievement/AchieveJson.h"
#include "services/achievement/AchieveStore.h"

namespace Korvi::Achievement {

int AchieveProperty::hash() const {
  // Zero means not resolved yet, so the lookup is repeated until the item exists. Once a key is
  // found, a later change to the item's hash is not seen here.
  if (cachedHash_ == 0)
    if (const AchieveItem* item = AchieveItems::instance().Get(itemId)) cachedHash_ = item->hash;
  return cachedHash_;
}

int AchieveProperty::current() const { return AchieveStore::Get(hash()); }

// A key without a stored value counts as 0, so a condition such as Less with target 5 holds before
// any progress is made.
bool AchieveProperty::isActive() const {
  const int v = current();
  switch (condition) {
    case AchieveCondition::Greater:
      return v > target;
    case AchieveCondition::GreaterOrEquals:
      return v >= target;
    case AchieveCondition::Less:
      return v < target;
    case AchieveCondition::LessOrEquals:
      return v <= target;
    case AchieveCondition::Equals:
      return v == target;
  }
  // Reached when the asset holds a number outside the enum, since FromJson casts it unchecked.
  return false;
}

bool AchieveSetting::isUnlocked() const {
  for (const AchieveProperty& p : relatedProperties)
    if (!p.isActive()) return false;
  return true;
}

int AchieveSetting::current() const {
  // The wider type keeps the additions themselves from overflowing int.
  long long sum = 0;
  for (const AchieveProperty& p : relatedProperties) sum += p.current();
  return static_cast<int>(sum);
}

int AchieveSetting::total() const {
  // The value -1 marks a total not computed yet, so targets changed after the first call do not
  // alter the result.
  if (cachedTotal_ == -1) {
    int sum = 0;
    for (const AchieveProperty& p : relatedProperties) sum += p.target;
    cachedTotal_ = sum;
  }
  return cachedTotal_;
}

// The ratio is not capped and is no test for unlocking: values 20 and 0 against two targets of 10
// give 20 / 20 = 1, although a GreaterOrEquals condition on the second fails.
float AchieveSetting::progress() const {
  const int t = total();
  if (t == 0) return isUnlocked() ? 1.0f : 0.0f;
  return static_cast<float>(current()) / static_cast<float>(t);
}

AchieveSetting AchieveSetting::FromJson(const nlohmann::ordered_json& json) {
  AchieveSetting setting;
  setting.id = engine::JsonNumberOr(json, "id", 0);
  for (const auto& p : json.value("relatedProperties", nlohmann::ordered_json::array())) {
    AchieveProperty property;
    property.itemId = engine::JsonNumberOr(p, "itemId", 0);
    property.condition = static_cast<AchieveCondition>(engine::JsonNumberOr(p, "condition", 0));
    property.target = engine::JsonNumberOr(p, "target", 0);
    setting.relatedProperties.push_back(property);
  }
  setting.rewardId = engine::JsonNumberOr(json, "rewardId", 0);
  setting.description = json.value("description", "");
  return setting;
}

// The pointer leads into items and holds only until that list is changed.
const AchieveSetting* AchieveSettings::Get(int id) {
  if (table.empty()) PrepareTable();
  auto it = table.find(id);
  return it == table.end() ? nullptr : &items[it->second];
}

std::vector<int> AchieveSettings::ids() {
  if (table.empty()) PrepareTable();
  std::vector<int> out;
  out.reserve(table.size());
  for (const auto& entry : table) out.push_back(entry.first);
  return out;
}

// Walks the list and not the table, so an id used by two settings can appear twice.
std::vector<int> AchieveSettings::GetUnlockedAchieveIds() const {
  std::vector<int> out;
  for (const AchieveSetting& s : items)
    if (s.isUnlocked()) out.push_back(s.id);
  return out;
}

std::vector<int> AchieveSettings::GetLockedAchieveIds() const {
  std::vector<int> out;
  for (const AchieveSetting& s : items)
    if (!s.isUnlocked()) out.push_back(s.id);
  return out;
}

// Indices are stored, so the table must be rebuilt whenever items are reordered or removed. An
// emplace on a taken id changes nothing, which is how the first setting wins.
void AchieveSettings::PrepareTable() {
  table.clear();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!table.emplace(items[i].id, i).second)
      engine::Log::Error("[KORVI::AchieveSettings] PrepareTable:: duplicate id " + std::to_string(items[i].id) +
                         ", the first one is kept");
}

void AchieveSettings::FromJson(const nlohmann::ordered_json& json) {
  // The old indices belong to the previous list; an empty table makes the next lookup build a new
  // one.
  table.clear();
  ReadItems(json, items, "AchieveSettings");
}

}  // namespace Korvi::Achievement
