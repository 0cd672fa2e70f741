#include "puzzle/board/Puzzle.h"

#include <gtest/gtest.h>

#include <random>

#include "puzzle/board/BoardSearch.h"
#include "tests/puzzle/BoardFixtures.h"
#include "tests/puzzle/ReferenceSolver.h"

using namespace fixtures;

namespace {

// Same move count and the same boards (placement, identity and highlighted block) in the same order.
void ExpectSameSolution(const std::optional<BoardSolution>& fast, const std::optional<BoardSolution>& ref,
                        const std::string& what) {
  ASSERT_EQ(fast.has_value(), ref.has_value()) << what;
  if (!fast) return;
  ASSERT_EQ(fast->MoveCount, ref->MoveCount) << what;
  const auto a = fast->ToArray();
  const auto b = ref->ToArray();
  ASSERT_EQ(a.size(), b.size()) << what;
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_TRUE(a[i].Equals(b[i])) << what << " board " << i;
    ASSERT_EQ(a[i].ID(), b[i].ID()) << what << " board " << i;
    ASSERT_EQ(a[i].HighlightIndex(), b[i].HighlightIndex()) << what << " board " << i;
  }
}

// Each board is one slide of one block along its own axis, through free cells only.
void ExpectOneSlideApart(const Board& from, const Board& to) {
  const auto& a = from.Blocks();
  const auto& b = to.Blocks();
  ASSERT_EQ(a.size(), b.size());
  int changed = -1;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!a[i].Equals(b[i])) {
      ASSERT_EQ(changed, -1) << "two blocks moved";
      changed = static_cast<int>(i);
    }
  }
  ASSERT_NE(changed, -1);
  ASSERT_EQ(to.HighlightIndex(), changed);
  const Block& x = a[changed];
  const Block& y = b[changed];
  ASSERT_EQ(x.IsHorizontal() ? x.Row() : x.Column(), y.IsHorizontal() ? y.Row() : y.Column());
  const int p = x.IsHorizontal() ? x.Column() : x.Row();
  const int q = y.IsHorizontal() ? y.Column() : y.Row();
  const int step = q > p ? 1 : -1;
  for (int v = p + step; v != q + step; v += step) {
    Block mid = x;
    if (x.IsHorizontal()) {
      mid.SetColumn(v);
    } else {
      mid.SetRow(v);
    }
    for (size_t j = 0; j < a.size(); ++j) {
      if (static_cast<int>(j) != changed) {
        ASSERT_FALSE(mid.Intersects(a[j])) << "passes through block " << j;
      }
    }
  }
}

}  // namespace

TEST(Solver, SmallCases) {
  struct Case {
    const char* name;
    std::vector<Block> blocks;
    int moves;  // -1: no solution
  };
  const std::vector<Case> cases = {
      {"already out", {P(5), V(0, 0, 3)}, 0},
      {"column 4 with blocks around", {P(4), V(0, 3, 3), H(3, 0, 3), V(3, 5)}, 1},
      {"wall of fixed obstacles", {P(0), F(2, 4)}, -1},
      {"blocked by a horizontal block in row 2", {P(0), H(2, 3)}, -1},
      {"one vertical block to push aside", {P(0), V(1, 4)}, 2},
      {"a chain of two", {P(0), V(0, 4, 3), H(3, 3, 3)}, 3},
  };
  for (const Case& c : cases) {
    const auto solution = Puzzle::FindSolutionBFS(Make(c.blocks));
    if (c.moves < 0) {
      EXPECT_FALSE(solution.has_value()) << c.name;
      continue;
    }
    ASSERT_TRUE(solution.has_value()) << c.name;
    EXPECT_EQ(solution->MoveCount, c.moves) << c.name;
    EXPECT_EQ(solution->Moves.size(), static_cast<size_t>(c.moves + 1)) << c.name;
    EXPECT_GE(solution->ToArray().back().Blocks()[0].Column(), 5) << c.name;
  }
}

TEST(Solver, StartBoardIsTheCallersBoardOnTopOfTheStack) {
  Board start = Make({P(0), V(1, 4)});
  const auto solution = Puzzle::FindSolutionBFS(start);
  ASSERT_TRUE(solution.has_value());
  EXPECT_EQ(solution->Moves.top().SharedBlocks(), start.SharedBlocks());
  EXPECT_EQ(solution->ToArray().back().HighlightIndex(), 0);  // the last slide takes the player out
}

TEST(Solver, MatchesThePlainSearchOnManyRandomBoards) {
  // Boards whose search space is large are left out so that the plain search stays quick; the
  // benchmark compares the two on the database's hardest puzzles.
  constexpr uint64_t kMaxExpanded = 600;
  std::mt19937 rng(20240611);
  int compared = 0, solvable = 0, unsolvable = 0, solved = 0, withFixed = 0;
  for (int i = 0; compared < 2000 && i < 20000; ++i) {
    const int fixedCount = i % 3 == 0 ? 1 + i % 4 : 0;
    const bool alreadyOut = i % 12 == 0;
    Board board = RandomBoard(rng, 5 + i % 9, fixedCount, alreadyOut ? 5 : 4, alreadyOut ? 5 : 0);
    BoardSearch search(board);
    search.Run();
    if (search.ExpandedNodes() > kMaxExpanded) continue;
    const auto ref = reference::FindSolutionBFS(board);
    ExpectSameSolution(search.Result(), ref, "board " + board.ID());
    if (HasFatalFailure()) return;
    const auto& fast = search.Result();
    if (fast) {
      const auto boards = fast->ToArray();
      for (size_t k = 0; k + 1 < boards.size(); ++k) ExpectOneSlideApart(boards[k], boards[k + 1]);
      (fast->MoveCount == 0 ? solved : solvable)++;
    } else {
      ++unsolvable;
    }
    if (fixedCount > 0) ++withFixed;
    ++compared;
  }
  EXPECT_EQ(compared, 2000);
  // The mix must cover every kind of board, or the comparison proves little.
  EXPECT_GT(solvable, 500);
  EXPECT_GT(unsolvable, 100);
  EXPECT_GT(solved, 50);
  EXPECT_GT(withFixed, 500);
}

TEST(Solver, CrowdedBoardsWhoseKeysNeedSixtyFourBitsMatchThePlainSearch) {
  // Fourteen or more sliding blocks give more positions than 32-bit keys can number, and the
  // search keys its visited set by the packed state's 64-bit form instead.
  std::mt19937 rng(77);
  int wide = 0;
  for (int i = 0; wide < 60 && i < 5000; ++i) {
    Board board = RandomBoard(rng, 22, i % 2);
    const auto graph = BoardGraph::TryCreate(board);
    ASSERT_TRUE(graph.has_value());
    if (graph->KeySpace() <= UINT32_MAX) continue;
    BoardSearch search(board);
    search.Run();
    if (search.ExpandedNodes() > 2000) continue;
    ExpectSameSolution(search.Result(), reference::FindSolutionBFS(board), "board " + board.ID());
    if (HasFatalFailure()) return;
    ++wide;
  }
  EXPECT_EQ(wide, 60);
}

TEST(Solver, BoardsThePackingRefusesAreStillSolvedTheSameWay) {
  // Overlapping blocks and a block with no length fall outside the packed form.
  const std::vector<std::vector<Block>> boards = {
      {P(0), V(1, 4), V(1, 4)},
      {P(0), V(1, 4), Block(BlockOrientation::Vertical, Korvi::BlockType::obstacle, 0, 2, 0)},
      {P(1), H(2, 1)},
  };
  for (const auto& blocks : boards) {
    Board b = Make(blocks);
    BoardSearch search(b);
    EXPECT_FALSE(search.IsPacked());
    search.Run();
    ExpectSameSolution(search.Result(), reference::FindSolutionBFS(b), b.ID());
  }
}
