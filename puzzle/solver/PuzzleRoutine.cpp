// The frame-stepped form of the solver, kept apart from the board model so that the model and
// the synchronous search build without the engine.

#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "puzzle/board/BoardSearch.h"
#include "puzzle/board/Puzzle.h"

engine::Routine Puzzle::FindSolutionBFS_CRT(Board initial, SolveCallback onSolve) {
  BoardSearch search(initial);
  float elapsed = 0;
  for (;;) {
    if (search.Step() != BoardSearch::Status::Running) {
      if (onSolve) onSolve(search.Result());
      co_return;
    }
    // The budget is counted in frame times, not measured: each expansion adds the last
    // frame's duration, so the routine yields after about 0.3 s / frame time expansions.
    elapsed += engine::Time::deltaTime();
    if (elapsed >= 0.3f) {
      elapsed = 0;
      co_await engine::NextFrame{};
    }
  }
}
