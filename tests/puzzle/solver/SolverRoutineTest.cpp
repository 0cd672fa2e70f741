/*
 * Checks the coroutine form of the solver, which spreads its search over frames, against the
 * direct search on the same board. A Host component starts the routine, StepFrames moves the
 * engine on, and a lambda counts the callbacks and keeps the result. The tests hold the routine to
 * one callback, with the direct search's boards or with no value, and to none once it has been
 * stopped.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/engine/Engine.h"
#include "puzzle/board/BoardSearch.h"
#include "puzzle/board/Puzzle.h"
#include "tests/puzzle/BoardFixtures.h"
#include "tests/support/EngineFixture.h"

using namespace fixtures;

namespace {

class Host : public engine::Behaviour {};

class SolverRoutineTest : public EngineTest {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    host = engine::GameObject::Create("Solver")->AddComponent<Host>();
  }
};

// The sizes are compared first because the loop indexes both arrays by the length of the first.
bool SameBoards(const BoardSolution& a, const BoardSolution& b) {
  const auto x = a.ToArray();
  const auto y = b.ToArray();
  if (x.size() != y.size() || a.MoveCount != b.MoveCount) return false;
  for (size_t i = 0; i < x.size(); ++i) {
    if (!x[i].Equals(y[i]) || x[i].ID() != y[i].ID() || x[i].HighlightIndex() != y[i].HighlightIndex()) return false;
  }
  return true;
}

}  // namespace

TEST_F(SolverRoutineTest, GivesTheSynchronousResultWhateverTheFrameTimes) {
  std::mt19937 rng(99);
  const std::vector<double> frameTimes = {1.0 / 60, 1.0 / 30, 0.3, 0.001};
  int solvedBoards = 0;
  for (int i = 0; i < 24; ++i) {
    const Board board = RandomBoard(rng, 8 + i % 5, i % 4 == 0 ? 1 : 0);
    const auto expected = Puzzle::FindSolutionBFS(board);
    // Frame times repeat every four boards, in step with the boards that get a fixed block, so
    // those run at 1/60.
    const double dt = frameTimes[static_cast<size_t>(i) % frameTimes.size()];
    int calls = 0;
    std::optional<BoardSolution> got;
    host->StartCoroutine(Puzzle::FindSolutionBFS_CRT(board, [&](std::optional<BoardSolution> s) {
      ++calls;
      got = std::move(s);
    }));
    // Ends on the first callback; the frame limit turns a routine that never finishes into a
    // failed assertion instead of a hang.
    for (int f = 0; f < 20000 && calls == 0; ++f) StepFrames(1, dt);
    ASSERT_EQ(calls, 1) << i;
    ASSERT_EQ(got.has_value(), expected.has_value()) << i;
    if (expected) {
      EXPECT_TRUE(SameBoards(*got, *expected)) << i;
      ++solvedBoards;
    }
    StepFrames(3, dt);
    EXPECT_EQ(calls, 1) << "called again";
  }
  EXPECT_GT(solvedBoards, 4);
}

TEST_F(SolverRoutineTest, UnsolvableBoardCallsBackWithNone) {
  int calls = 0;
  bool gotNone = false;
  // The horizontal block shares the player's row and can only slide along it, so no move clears
  // the way out.
  host->StartCoroutine(Puzzle::FindSolutionBFS_CRT(Make({P(0), H(2, 3), V(0, 0, 2)}), [&](std::optional<BoardSolution> s) {
    ++calls;
    gotNone = !s.has_value();
  }));
  StepFrames(200);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(gotNone);
}

TEST_F(SolverRoutineTest, StoppingTheRoutineLeavesTheCallbackUncalled) {
  // A search of many boards: at 60 frames a second the routine expands about 18 a
  // frame, so it is still running after the first frame.
  const Board board = Make({P(0), V(0, 2, 3), V(1, 3, 2), H(3, 3, 3), V(3, 0, 3), H(0, 3, 3), V(1, 5, 2), H(4, 1, 2)});
  BoardSearch search(board);
  // The direct run guards the premise of the test: a board solved within one frame's budget would
  // call back before the stop.
  ASSERT_EQ(search.Run(), BoardSearch::Status::Solved);
  ASSERT_GT(search.ExpandedNodes(), 60u);
  StepFrames(1);  // the routine budgets by the last frame's duration
  int calls = 0;
  engine::Coroutine c =
      host->StartCoroutine(Puzzle::FindSolutionBFS_CRT(board, [&](std::optional<BoardSolution>) { ++calls; }));
  StepFrames(1);
  EXPECT_EQ(calls, 0);
  host->StopCoroutine(c);
  StepFrames(2000);
  EXPECT_EQ(calls, 0);
}
