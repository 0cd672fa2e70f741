/*
 * Solves a board in one blocking call by running a BoardSearch.
 */
#include "puzzle/board/Puzzle.h"

#include "puzzle/board/BoardSearch.h"

std::optional<BoardSolution> Puzzle::FindSolutionBFS(const Board& initial) {
  BoardSearch search(initial);
  search.Run();
  return search.Result();
}
