#pragma once
// Level-type queries over the puzzle core's level pack table. The framework
// sits below the puzzle core, so the table is reached through a hook that
// the puzzle core installs at start-up (SetLevelTable); a query before that
// logs one error line naming the hook and reads an empty table.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Hook.h"

namespace Korvi {

class EnumUtil {
 public:
  struct LevelTable {
    /// The level's type word; fails with the table's key-not-found error for an unknown id.
    engine::Hook<std::string(int levelId)> getLevelType{"EnumUtil::LevelTable.getLevelType"};
    /// Every level id in table order without the daily level.
    engine::Hook<std::vector<int>()> getAllLevelIdsExceptDaily{"EnumUtil::LevelTable.getAllLevelIdsExceptDaily"};
    /// The number of level records, the daily level included.
    engine::Hook<int()> getLevelCount{"EnumUtil::LevelTable.getLevelCount"};
  };
  static void SetLevelTable(LevelTable table);

  static bool IsLevel(int levelId);
  static bool IsTheme(int levelId);
  static std::vector<int> GetAllStageType();
  static std::vector<int> GetAllThemeType();
  static std::vector<int> ConvertToNumberArray(const std::vector<int>& modeList) { return modeList; }
  static int GetLevelCount();
};

}  // namespace Korvi
