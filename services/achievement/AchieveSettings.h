#pragma once
// The achievements: a settings asset (Resources/Settings/AchieveSettings.json,
// {"items": [...]}) of settings, each a list of conditions on progress values
// (related properties) with a reward id. A setting is unlocked when every one
// of its conditions holds, so a setting without conditions is unlocked from
// the start.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/Singleton.h"

namespace Korvi::Achievement {

enum class AchieveCondition : int { Greater = 0, GreaterOrEquals = 1, Less = 2, LessOrEquals = 3, Equals = 4 };

struct AchieveProperty {
  int itemId = 0;
  AchieveCondition condition = AchieveCondition::Greater;
  int target = 0;

  /// The key of the item `itemId`, looked up once; 0 while no such item exists.
  int hash() const;
  /// The stored value under the key.
  int current() const;
  /// The condition against the stored value; an unknown condition is false.
  bool isActive() const;

 private:
  mutable int cachedHash_ = 0;
};

struct AchieveSetting {
  int id = 0;
  std::vector<AchieveProperty> relatedProperties;
  int rewardId = 0;
  std::string description;

  /// Every related property is active (true with none).
  bool isUnlocked() const;
  /// Sum of the related properties' values.
  int current() const;
  /// Sum of their targets, computed once.
  int total() const;
  /// current / total; with a total of 0, 1 when unlocked, else 0.
  float progress() const;

  static AchieveSetting FromJson(const nlohmann::ordered_json& json);

 private:
  mutable int cachedTotal_ = -1;
};

class AchieveSettings : public SingletonSO<AchieveSettings> {
 public:
  std::vector<AchieveSetting> items;
  /// id -> index into items, built from the list on first use.
  std::map<int, std::size_t> table;

  /// The setting with that id (the table is built first when empty); null for none.
  const AchieveSetting* Get(int id);
  const AchieveSetting* operator[](int id) { return Get(id); }
  /// The table's ids, ascending.
  std::vector<int> ids();
  /// Ids of the settings that are (or are not) unlocked, in list order.
  std::vector<int> GetUnlockedAchieveIds() const;
  std::vector<int> GetLockedAchieveIds() const;
  /// A new table of every setting under its id. Two settings with one id are
  /// an error of the asset: it is logged and the first one is kept.
  void PrepareTable();

  /// A malformed asset logs an error and leaves the list empty.
  void FromJson(const nlohmann::ordered_json& json);
};

}  // namespace Korvi::Achievement
