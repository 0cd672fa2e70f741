#include "framework/storage/EnumUtil.h"

#include "foundation/runtime/Errors.h"
#include "framework/storage/Constants.h"

namespace Korvi {
namespace {

EnumUtil::LevelTable& Table() {
  static EnumUtil::LevelTable table;
  return table;
}

template <class F>
const F& Need(const F& f) {
  if (!f) throw NullReferenceError("the level pack table is not installed");
  return f;
}

}  // namespace

void EnumUtil::SetLevelTable(LevelTable table) { Table() = std::move(table); }

bool EnumUtil::IsLevel(int levelId) { return Need(Table().getLevelType)(levelId) == Constants::LEVEL_TYPE_NORMAL; }

bool EnumUtil::IsTheme(int levelId) { return Need(Table().getLevelType)(levelId) == Constants::LEVEL_TYPE_TRAVEL; }

std::vector<int> EnumUtil::GetAllStageType() { return Need(Table().getAllLevelIdsExceptDaily)(); }

std::vector<int> EnumUtil::GetAllThemeType() {
  std::vector<int> out;
  for (int id : GetAllStageType())
    if (IsTheme(id)) out.push_back(id);
  return out;
}

int EnumUtil::GetLevelCount() { return Need(Table().getLevelCount)(); }

}  // namespace Korvi
