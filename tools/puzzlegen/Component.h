#pragma once
// Everything reachable from one board, with each position's distance to the nearest solved
// position. Slides are reversible, so a breadth-first pass out from all solved positions at
// once gives every position's fewest moves, the same count the game's solver finds.

#include <cstdint>
#include <vector>

#include "puzzle/board/BoardGraph.h"

namespace puzzlegen {

struct Component {
  std::vector<BoardGraph::State> states;  // in discovery order from the board analysed
  std::vector<int16_t> distance;          // -1 where no solved position is reachable
  int maxDistance = -1;                   // -1 when nothing in the component is solvable
  bool tooLarge = false;                  // the exploration stopped at the size limit
};

/// Explores the component of `graph`'s start. Gives up (tooLarge) past `limit` positions: boards
/// with few blocks have huge components and are of no use for a puzzle anyway.
Component Analyse(const BoardGraph& graph, size_t limit);

}  // namespace puzzlegen
