#pragma once
// The known progress keys of the achievement framework: a settings asset
// (Resources/Settings/AchieveItems.json, {"items": [...]}) whose records name
// the (category, action, name) triple behind each key. Only keys that an item
// defines are ever updated by the triple forms of AchieveControl.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/Singleton.h"

namespace Korvi::Achievement {

enum class AchievePropertyType : int { Count = 0, Flag = 1 };

struct AchieveItem {
  int id = 0;
  int hash = 0;
  AchievePropertyType type = AchievePropertyType::Count;
  std::string category;
  bool hasAction = false;
  std::string action;
  bool hasName = false;
  std::string name;

  AchieveItem() = default;
  /// An empty action or name is kept as the empty text with its flag false; the hash comes from the triple.
  AchieveItem(int id, std::string category, std::string action, std::string name);

  /// The asset's record; a record without "hash" takes the hash of its triple.
  static AchieveItem FromJson(const nlohmann::ordered_json& json);
};

class AchieveItems : public SingletonSO<AchieveItems> {
 public:
  std::vector<AchieveItem> items;

  // Each takes the first matching item; null for none.
  bool IsExists(int itemId) const { return Get(itemId) != nullptr; }
  bool IsExistsHash(int hash) const { return GetByHash(hash) != nullptr; }
  const AchieveItem* Get(int itemId) const;
  const AchieveItem* GetByHash(int hash) const;
  const AchieveItem* operator[](int itemId) const { return Get(itemId); }

  /// A malformed asset logs an error and leaves the list empty.
  void FromJson(const nlohmann::ordered_json& json);
};

}  // namespace Korvi::Achievement
