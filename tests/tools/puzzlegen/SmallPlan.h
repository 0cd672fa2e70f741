#pragma once
// A few small packs for runs of the generator that must take moments: two ordinary packs and a
// chained pair of hard ones, with low targets.

#include <vector>

#include "tools/puzzlegen/LevelPlan.h"

namespace puzzlegen::testing {

inline PackPlan Plan(int pack, bool hard, int count, int first, int last) {
  PackPlan p;
  p.pack = pack;
  p.type = hard ? "hard" : "normal";
  p.hard = hard;
  p.count = count;
  p.firstTarget = first;
  p.lastTarget = last;
  return p;
}

inline std::vector<PackPlan> SmallPlan() {
  return {Plan(1, false, 4, 3, 9), Plan(2, false, 3, 6, 11), Plan(17, true, 3, 10, 12), Plan(18, true, 2, 11, 13)};
}

/// Budget of each racing climber of the hard packs.
inline constexpr int kSmallPortfolioSteps = 300;

}  // namespace puzzlegen::testing
