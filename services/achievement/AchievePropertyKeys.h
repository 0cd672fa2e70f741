#pragma once
// The vocabulary of progress keys (Resources/Settings/AchievePropertyKeys.json):
// the categories with their value type, the actions with the categories they
// belong to, and the names with a description. Editors and tools read it; the
// framework itself only answers whether a text is listed.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/Singleton.h"
#include "services/achievement/AchieveItems.h"

namespace Korvi::Achievement {

class AchievePropertyKeys : public SingletonSO<AchievePropertyKeys> {
 public:
  struct CategoryKey {
    AchievePropertyType type = AchievePropertyType::Count;
    std::string category;
  };
  struct ActionKey {
    std::vector<std::string> categories;
    std::string action;
  };
  struct NameKey {
    std::string name;
    std::string desc;
  };

  std::vector<CategoryKey> categories;
  std::vector<ActionKey> actions;
  std::vector<NameKey> names;

  bool IsExistsCategory(const std::string& category) const;
  bool IsExistsAction(const std::string& action) const;
  bool IsExistsName(const std::string& name) const;

  /// A malformed asset logs an error and leaves the lists empty.
  void FromJson(const nlohmann::ordered_json& json);
};

}  // namespace Korvi::Achievement
