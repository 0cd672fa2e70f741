#pragma once
// Writing "puzzles.db": tables `puzzles` (token text) and `puzzles_hard` (36-character grids),
// whose columns the game reads by position: 1 pack, 2 fewest moves, 3 the position, 4 puzzle id,
// 5 reward number (column 0, the row id, is not read).

#include <string>
#include <vector>

namespace puzzlegen {

struct PuzzleRow {
  int pack = 0;
  int minMove = 0;
  std::string position;  // tokens or grid
  int puzzleId = 0;
  int rewardNum = 0;
  bool hard = false;
};

/// Writes every row, in order, into a new file at `path` (through a temporary file renamed into
/// place, so a failed run leaves no half-written database). Throws std::runtime_error on failure.
void WritePuzzleDb(const std::string& path, const std::vector<PuzzleRow>& rows);

}  // namespace puzzlegen
