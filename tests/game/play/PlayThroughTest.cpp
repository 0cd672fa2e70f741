// Whole stages played by an injected finger: the hardest shipped puzzle along
// the solver's moves, and random play with the board's invariant checked at
// every move's end.
#include <gtest/gtest.h>

#include <random>

#include "platform/tween/Tween.h"
#include "puzzle/board/Puzzle.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "tests/game/play/PlayFixture.h"

namespace {

using Korvi::BlockType;
using Korvi::GameEventType;

// A minMove of -1 marks a stage that was not found. It lets the first puzzle with a fixed obstacle
// and a minimum of 0 or more win the search, and the test's check for a value above 0 stops it on
// an empty result.
struct Stage {
  int level = 0, puzzle = 0, minMove = -1;
};

// The scan covers the cat's block as well, and a board without blocks gives false.
bool HasFixed(const Board& b) {
  for (const Block& block : b.Blocks())
    if (block.BlockType() == BlockType::obstacleFixed) return true;
  return false;
}

// The stage of every shipped level with the largest minimum among those with fixed obstacles.
Stage HardestWithFixedObstacles() {
  Stage best;
  TablePuzzle* puzzles = TablePuzzle::instance();
  for (int level : TableLevelPack::instance()->GetNomalLevelIDs()) {
    const int pack = TableLevelPack::instance()->GetLevelPack(level);
    const int start = puzzles->GetStartPuzzleID(pack);
    for (int id = start; id < start + puzzles->GetPuzzelCount(pack); ++id) {
      const int min = puzzles->GetMinMove(pack, id);
      // The cheap number is compared first, so a puzzle's board is fetched only when it could
      // replace the best. The strict comparison keeps the earliest stage among equals: of minimums
      // 20, 25 and 25 the second is kept.
      if (min > best.minMove && HasFixed(puzzles->GetPuzzle(pack, id))) best = {level, id, min};
    }
  }
  return best;
}

class PlayThroughTest : public playtest::PlayTest {
 protected:
  // At rest, every object stands on its block's cell, no two blocks overlap, and
  // every block lies on the board (the cat past the edge only as it leaves).
  void CheckInvariant(const char* when) {
    const auto& blocks = board().Blocks();
    for (size_t i = 0; i < blocks.size(); ++i) {
      SCOPED_TRACE(std::string(when) + ", block " + std::to_string(i));
      const Block& b = blocks[i];
      // Once the stage is cleared, the cat in slot 0 may stand past the edge, so the grid rule is
      // replaced by its exit column. It still takes part in the overlap check below.
      if (i == 0 && GameControllerBase::IsCleared()) {
        EXPECT_EQ(b.Column(), 5) << "the cat leaves at column 5";
      } else {
        EXPECT_TRUE(Board::IsOnGrid(static_cast<int>(i), b));
        // The right end is column plus length for a horizontal block: length 2 at column 4 gives 6
        // and fits, at column 5 it gives 7 and fails. A vertical block takes up one column
        // whatever its length.
        EXPECT_LE(b.Column() + (b.IsHorizontal() ? b.Length() : 1), 6) << "inside the board";
      }
      // Starting at i + 1 compares each pair once and keeps a block from being tested against
      // itself.
      for (size_t j = i + 1; j < blocks.size(); ++j) EXPECT_FALSE(b.Intersects(blocks[j])) << "overlaps " << j;
      BlockMovement* m = Movement(static_cast<int>(i));
      // The board rules above hold even while an object is under way. The position checks below
      // hold only at rest, so a moving block and the leaving cat skip them.
      if (m->IsMoving() || (i == 0 && GameControllerBase::IsCleared())) continue;
      if (engine::TweenManager::IsTweening(Object(static_cast<int>(i))->transform())) continue;  // undoing
      const engine::Vector3 p = Object(static_cast<int>(i))->transform()->position();
      const engine::Vector3 cell = GameControllerBase::GetBlockPosition(b);
      EXPECT_NEAR(p.x, cell.x, 1e-3);
      EXPECT_NEAR(p.y, cell.y, 1e-3);
      EXPECT_TRUE(m->thisBlock.Equals(b)) << "the component keeps its block";
    }
  }
  // The check runs inside the event itself, so it sees the state that other listeners see at a
  // move's end, before the test steps on. It takes the event recorder's single onEvent slot, and a
  // later assignment replaces it.
  void CheckAtEveryMoveEnd() {
    events.onEvent = [this](GameEventType type) {
      if (type == GameEventType::BlockMoveEnd) CheckInvariant("at a move's end");
    };
  }
};

TEST_F(PlayThroughTest, TheHardestShippedPuzzlePlayedAlongTheSolverClearsOnceAtTheMinimum) {
  const Stage stage = HardestWithFixedObstacles();
  // Fails here if no level holds a puzzle with a fixed obstacle, instead of entering stage 0-0.
  ASSERT_GT(stage.minMove, 0);
  EnterStage(stage.level, stage.puzzle);
  CheckAtEveryMoveEnd();

  // Fixed obstacles take no touch.
  for (size_t i = 1; i < board().Blocks().size(); ++i) {
    // The loop starts at 1 because slot 0 is the cat. The count is taken over the whole stage, so
    // these drags must come before the first real move.
    if (board().Blocks()[i].BlockType() != BlockType::obstacleFixed) continue;
    Drag(static_cast<int>(i), 1);
    EXPECT_EQ(events.Count(GameEventType::BlockMoveStart), 0) << "obstacle " << i;
  }

  // The solver gets a board built from a copy of the blocks, so the search does not work on the
  // board in play.
  const auto solution = Puzzle::FindSolutionBFS(Board(std::vector<Block>(board().Blocks())));
  ASSERT_TRUE(solution);
  ASSERT_EQ(solution->MoveCount, stage.minMove);
  const std::vector<Board> boards = solution->ToArray();
  for (size_t k = 1; k < boards.size(); ++k) {
    // Board k is the position after k moves, and its highlight index names the block that moved to
    // reach it. The drag length is that block's shift between boards k - 1 and k, which is why the
    // loop starts at 1.
    const int index = boards[k].HighlightIndex();
    ASSERT_GE(index, 0);
    Drag(index, Delta(boards[k - 1].Blocks()[index], boards[k].Blocks()[index]));
    ASSERT_TRUE(board().Equals(boards[k])) << "move " << k << " lands on the solution's next board";
    // The clear is expected on the last board only: with four boards, moves 1 and 2 expect a count
    // of 0 and move 3 expects 1.
    ASSERT_EQ(events.Count(GameEventType::ClearLevel), k + 1 == boards.size() ? 1 : 0) << "move " << k;
  }
  // The extra time lets anything that follows the clear run, so a second clear event or a late
  // extra move would show in the counts.
  StepSeconds(2);
  EXPECT_EQ(controller->TotalMove(), stage.minMove);
  EXPECT_EQ(events.Count(GameEventType::ClearLevel), 1);
  EXPECT_EQ(events.Count(GameEventType::ClearLevelPreNotice), 1);
  EXPECT_TRUE(controller->levelClear);
  EXPECT_EQ(controller->clearResult, Korvi::GameClearResult::perfect);
}

TEST_F(PlayThroughTest, RandomPlayKeepsTheBoardSoundAndUndoingEverythingRestoresTheStart) {
  // The fixed seed repeats the same engine output on each run, so a failing step can be
  // reproduced.
  std::mt19937 random(20261229);
  for (int puzzle : {4, 6, 9}) {
    SCOPED_TRACE("stage 1-" + std::to_string(puzzle));
    EnterStage(1, puzzle);
    CheckAtEveryMoveEnd();
    // Copied before the first move, as the later undoing is compared with it.
    const Board start(std::vector<Block>(board().Blocks()));
    for (int step = 0; step < 40 && !controller->levelClear; ++step) {
      const int count = static_cast<int>(board().Blocks().size());
      const int index = std::uniform_int_distribution<int>(0, count - 1)(random);
      const int cells = std::uniform_int_distribution<int>(-3, 3)(random);
      const Block b = board().Blocks()[index];
      // Draws 3 and 4 both fall to the default, so about two steps in five undo. An undo can also
      // come with no record left, and the board must stay sound then too.
      switch (std::uniform_int_distribution<int>(0, 4)(random)) {
        case 0:                                // a drag that rests before the release
          if (index != 0) Drag(index, cells);  // the cat would leave: keep the stage going
          break;
        case 1: {  // a flick: let go while moving
          if (index == 0) break;
          // The flick's offset is in pixels along the block's own axis. A positive count goes
          // right for a horizontal block and lowers the screen y for a vertical one, so 2 cells on
          // a vertical block subtract 2 * CellPixels() from y.
          engine::Vector2 at = CellCentre(b);
          engine::Input::InjectPointerDown(at);
          StepFrames(1);
          (b.IsHorizontal() ? at.x : at.y) += (b.IsHorizontal() ? 1 : -1) * CellPixels() * cells;
          engine::Input::InjectPointerMove(at);
          StepFrames(1);
          engine::Input::InjectPointerUp(at);
          StepFrames(2);
          // Take it over while it springs.
          const engine::Vector2 now = Screen(Object(index)->transform()->position() + engine::Vector3{0.3f, -0.3f, 0});
          engine::Input::InjectPointerDown(now);
          StepFrames(2);
          engine::Input::InjectPointerUp(now);
          Settle();
          break;
        }
        case 2:  // a tap
          engine::Input::InjectPointerDown(CellCentre(b));
          StepFrames(1);
          engine::Input::InjectPointerUp(CellCentre(b));
          Settle();
          break;
        default:
          controller->Undo();
          Settle();
          break;
      }
      CheckInvariant("at rest");
      // A counted move adds one record and an undo takes one away together with its count, so the
      // two numbers must agree after any mix of steps.
      ASSERT_EQ(static_cast<int>(GameControllerBase::blockpositionList().size()), controller->TotalMove())
          << "one undo record per counted move";
    }
    // The loop ends only because each undo removes a record. Settling in between lets each block
    // come to rest before the next undo.
    while (!GameControllerBase::blockpositionList().empty()) {
      controller->Undo();
      Settle();
    }
    EXPECT_TRUE(board().Equals(start)) << "undoing every move restores the start";
    EXPECT_EQ(controller->TotalMove(), 0);
    CheckInvariant("after undoing everything");
    // The handler is detached so that entering the next stage does not run the check while its
    // board and objects are being set up.
    events.onEvent = nullptr;
  }
}

}  // namespace
