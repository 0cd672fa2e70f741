#pragma once
// Every puzzle of the database, made from the level plan.
//
// Every pack is made from its own random stream (seed, pack), the hard packs together from one
// chained run, and the threads only decide when a pack is worked on, never what it holds, so
// the rows are the same byte for byte whatever the number of threads. A puzzle whose position
// repeats an earlier one is made again with the next attempt number, in puzzle order.

#include <cstdint>
#include <vector>

#include "tools/puzzlegen/LevelPlan.h"
#include "tools/puzzlegen/PuzzleDb.h"

namespace puzzlegen {

struct PackRunResult {
  std::vector<PuzzleRow> rows;  // pack by pack in plan order, puzzle ids rising
  int repeats = 0;              // puzzles made again because their position came earlier
};

/// `portfolioSteps` bounds each racing climber of the hard packs.
PackRunResult MakeRows(const std::vector<PackPlan>& plans, uint64_t seed, unsigned threads, int portfolioSteps = 20000);

}  // namespace puzzlegen
