/*
 * Answers level-type questions by forwarding to one file-wide hook table and comparing the type
 * word it returns with two constants. GetAllThemeType filters the GetAllStageType list through
 * IsTheme, so themes keep table order and cost one type lookup per id.
 */
#include "framework/storage/EnumUtil.h"

#include "foundation/runtime/Errors.h"
#include "framework/storage/Constants.h"

namespace Korvi {
namespace {

EnumUtil::LevelTable table;

EnumUtil::LevelTable& Table() { return table; }

}  // namespace

void EnumUtil::SetLevelTable(LevelTable table) { Table() = std::move(table); }

bool EnumUtil::IsLevel(int levelId) { return Table().getLevelType(levelId) == Constants::LEVEL_TYPE_NORMAL; }

bool EnumUtil::IsTheme(int levelId) { return Table().getLevelType(levelId) == Constants::LEVEL_TYPE_TRAVEL; }

std::vector<int> EnumUtil::GetAllStageType() { return Table().getAllLevelIdsExceptDaily(); }

std::vector<int> EnumUtil::GetAllThemeType() {
  std::vector<int> out;
  for (int id : GetAllStageType())
    if (IsTheme(id)) out.push_back(id);
  return out;
}

int EnumUtil::GetLevelCount() { return Table().getLevelCount(); }

}  // namespace Korvi
