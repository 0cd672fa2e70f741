// Dragging blocks with an injected finger on a database stage of the
// program's own lobby. Stage 1-4 starts as:
//   block 0 (the cat)  row 2, col 0, H2, one free cell right
//   block 7            row 3, col 4, V2, one free cell up and one down
//   block 10           row 5, col 0, H2, three free cells right
#include "game/play/BlockMovement.h"

#include <gtest/gtest.h>

#include "game/play/TouchChecker.h"
#include "tests/game/play/PlayFixture.h"

namespace {

using Korvi::GameEventType;

class BlockMovementTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    EnterStage(1, 4);
    events.seen.clear();
  }
  /// Presses and releases a block in place.
  void Tap(int index, double dt = kFrame) {
    const engine::Vector2 at = CellCentre(board().Blocks()[index]);
    engine::Input::InjectPointerDown(at);
    StepFrames(1, dt);
    engine::Input::InjectPointerUp(at);
    StepFrames(1, dt);
  }
  /// Throws a block `cells` along its axis in two frames and lets go at once.
  void Flick(int index, int cells) {
    const Block b = board().Blocks()[index];
    engine::Vector2 at = CellCentre(b);
    engine::Input::InjectPointerDown(at);
    StepFrames(1);
    const float half = CellPixels() * cells / 2;
    for (int i = 0; i < 2; ++i) {
      (b.IsHorizontal() ? at.x : at.y) += b.IsHorizontal() ? half : -half;
      engine::Input::InjectPointerMove(at);
      StepFrames(1);
    }
    engine::Input::InjectPointerUp(at);
    StepFrames(1);
  }
  void ExpectAtCell(int index) {
    const engine::Vector3 p = Object(index)->transform()->position();
    const engine::Vector3 cell = GameControllerBase::GetBlockPosition(board().Blocks()[index]);
    EXPECT_NEAR(p.x, cell.x, 1e-4) << "block " << index;
    EXPECT_NEAR(p.y, cell.y, 1e-4) << "block " << index;
  }
};

TEST_F(BlockMovementTest, DragsLandOnTheCellTheRangeAllowsAndCountOnlyChangedCells) {
  struct Case {
    const char* name;
    int index;
    int cells;     // finger movement along the axis, right or down positive
    bool flick;    // let go while moving (else rest first)
    int expected;  // column (horizontal) or row (vertical) afterwards
  } cases[] = {
      {"a rest drag of two cells", 10, 2, false, 2},
      {"a drag past the range stops at its last free cell", 10, 5, false, 3},
      {"a long flick stops at the last free cell", 10, 2, true, 3},
      {"a vertical block dragged up", 7, -1, false, 2},
      {"a vertical block dragged down", 7, 1, false, 4},
      {"a drag back to where it started", 10, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller->Replay();
    StepFrames(2);
    events.seen.clear();
    const Block before = board().Blocks()[c.index];
    if (c.flick)
      Flick(c.index, c.cells);
    else
      Drag(c.index, c.cells);
    Settle();
    const Block after = board().Blocks()[c.index];
    EXPECT_EQ(after.IsHorizontal() ? after.Column() : after.Row(), c.expected);
    ExpectAtCell(c.index);
    const bool moved = !after.Equals(before);
    EXPECT_EQ(controller->TotalMove(), moved ? 1 : 0);
    ASSERT_EQ(GameControllerBase::blockpositionList().size(), moved ? 1u : 0u);
    if (moved) {
      const auto& record = GameControllerBase::blockpositionList().back();
      EXPECT_EQ(record.index, c.index);
      EXPECT_TRUE(record.block.Equals(before));
      EXPECT_EQ(record.SolutionBoardNo, 0);
    }
    EXPECT_EQ(events.Count(GameEventType::BlockMoveStart), 1);
    EXPECT_EQ(events.Count(GameEventType::BlockMoveEnd), 1);
    EXPECT_FALSE(manager->IsBlocked()) << "the input block ends with the move";
  }
}

TEST_F(BlockMovementTest, ATapSnapsBackWithoutAMoveAndEndsTheMove) {
  Tap(10);
  StepFrames(3);
  EXPECT_EQ(board().Blocks()[10].Column(), 0);
  ExpectAtCell(10);
  EXPECT_EQ(controller->TotalMove(), 0);
  EXPECT_TRUE(GameControllerBase::blockpositionList().empty());
  EXPECT_EQ(events.Count(GameEventType::BlockMoveEnd), 1);
}

TEST_F(BlockMovementTest, TouchingAnotherBlockLeavesTheFirstOnesReleaseToFinish) {
  // Frames of a millisecond: block 10's release tween (10 ms) still runs when block 7 is pressed.
  const engine::Vector2 at = CellCentre(board().Blocks()[10]);
  engine::Input::InjectPointerDown(at);
  StepFrames(1, 0.001);
  Object(10)->transform()->SetPosition(Object(10)->transform()->position() + engine::Vector3{0.2f, 0, 0});
  engine::Input::InjectPointerUp(at);
  StepFrames(1, 0.001);
  engine::Input::InjectPointerDown(CellCentre(board().Blocks()[7]));
  StepFrames(30, 0.001);
  EXPECT_EQ(events.Count(GameEventType::BlockMoveEnd), 1) << "block 10 ended its move";
  ExpectAtCell(10);
  EXPECT_TRUE(Movement(7)->IsMoving());
  engine::Input::InjectPointerUp(CellCentre(board().Blocks()[7]));
  StepSeconds(0.5);
  EXPECT_EQ(events.Count(GameEventType::BlockMoveEnd), 2);
}

TEST_F(BlockMovementTest, TouchingASpringingBlockContinuesTheSameMove) {
  Flick(10, 2);
  ASSERT_TRUE(Movement(10)->IsDragging()) << "still springing";
  // Press it where it stands now, hold, let go.
  const engine::Vector2 at = Screen(Object(10)->transform()->position() + engine::Vector3{0.3f, -0.3f, 0});
  engine::Input::InjectPointerDown(at);
  StepFrames(3);
  engine::Input::InjectPointerUp(at);
  Settle();
  EXPECT_EQ(controller->TotalMove(), 1);
  ASSERT_EQ(GameControllerBase::blockpositionList().size(), 1u);
  EXPECT_EQ(GameControllerBase::blockpositionList()[0].block.Column(), 0);
  ExpectAtCell(10);
  EXPECT_NE(board().Blocks()[10].Column(), 0);
}

TEST_F(BlockMovementTest, ABlockUnderTheUndoTweenTakesNoTouch) {
  Drag(10, 3);
  ASSERT_EQ(board().Blocks()[10].Column(), 3);
  events.seen.clear();
  controller->Undo();
  EXPECT_EQ(board().Blocks()[10].Column(), 0) << "the board goes back at once";
  StepFrames(2);
  const engine::Vector2 at = Screen(Object(10)->transform()->position() + engine::Vector3{0.3f, -0.3f, 0});
  engine::Input::InjectPointerDown(at);
  StepFrames(2);
  engine::Input::InjectPointerUp(at);
  StepSeconds(1);
  EXPECT_EQ(events.Count(GameEventType::BlockMoveStart), 0);
  EXPECT_EQ(board().Blocks()[10].Column(), 0);
  ExpectAtCell(10);
  EXPECT_EQ(controller->TotalMove(), 0);
}

TEST_F(BlockMovementTest, TheTargetCellRoundsHalvesToEvenInsideTheRange) {
  GameControllerBase::BoxSize() = 100;  // cells of 1 world unit: the halves are exact
  BlockMovement* m = Movement(10);
  m->Left = 0;
  m->Right = 4;
  struct Case {
    float value;
    int cell;
  } cases[] = {{2.5f, 2}, {3.5f, 4}, {1.49f, 1}, {-3, 0}, {9, 4}};
  for (const Case& c : cases) EXPECT_EQ(m->GetTargetPow(0, c.value), c.cell) << c.value;
  m->Left = 2;
  m->Right = 1;  // inverted: the lower bound wins
  EXPECT_EQ(m->GetTargetPow(0, 0), 2);
  m->Down = -5;
  m->Up = 0;
  EXPECT_EQ(m->GetTargetRow(0, -2.5f), 2);
  EXPECT_EQ(m->GetTargetRow(0, -9), 5) << "at most 5";
}

}  // namespace
