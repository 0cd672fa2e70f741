#pragma once
// Which puzzles each level pack gets: read from the level-pack table (its `ID`, `Type` and
// `DbPack` columns) and shaped into counts and move targets that rise through the game.

#include <string>
#include <vector>

namespace puzzlegen {

struct PackPlan {
  int levelId = 0;
  int pack = 0;
  std::string type;
  bool hard = false;     // stored as grids in the hard table, may hold fixed obstacles
  int count = 0;         // puzzle ids 1 to count
  int firstTarget = 0;   // moves of the first stage
  int lastTarget = 0;    // moves of the last stage
  int rewardNum = 1;     // amount on reward stages

  int TargetOf(int puzzleId) const;
  /// Stages 5, 15, 25, ... of every pack carry a reward.
  int RewardOf(int puzzleId) const { return puzzleId % 10 == 5 ? rewardNum : 0; }
};

/// Reads the table text (comma-separated, header line first, no quoting). Throws
/// std::runtime_error naming the line on a row it cannot use.
std::vector<PackPlan> PlanFromLevelTable(const std::string& csvText);

}  // namespace puzzlegen
