#pragma once
// The breadth-first solver: the shortest sequence of slides that takes the player's block out.
//
// Among several shortest solutions it returns the one whose goal board was generated first,
// which follows from the queue order and the order of Board::GetLegalMoves; hints rely on that.
// There is no limit on nodes, depth or time: the search ends at the first goal or when every
// reachable board has been seen.

#include <functional>
#include <optional>

#include "puzzle/board/BoardSolution.h"

namespace engine {
class Routine;
}

class Puzzle {
 public:
  /// Runs to the end in one call. None when the player's block can never reach column 5.
  /// A board already solved gives 0 slides and a stack holding only that board.
  static std::optional<BoardSolution> FindSolutionBFS(const Board& initial);

  using SolveCallback = std::function<void(std::optional<BoardSolution>)>;

  /// The same search spread over frames: every expanded node adds the last frame's duration to a
  /// sum, and the routine waits for the next frame once the sum reaches 0.3 s. Calls onSolve once
  /// when the search ends; a routine stopped earlier never calls it. Built with the engine layer
  /// (library `puzzle`); the synchronous form needs no engine.
  static engine::Routine FindSolutionBFS_CRT(Board initial, SolveCallback onSolve);
};
