/*
 * Pins down the rules of Block and Board on small hand-made positions: identity text, slide
 * targets and their order, grid limits, overlap, and what copies share. Most tests build a board
 * with the fixtures and compare one query with a literal, often from a table whose case name is
 * printed on failure. Block 0 plays the player's part throughout, since position in the array, not
 * only kind, decides who may pass the right edge. Several tests fix behaviour that callers could
 * trip over, such as writes that show in every copy and an identity that does not follow them.
 */
#include "puzzle/board/Board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/puzzle/BoardFixtures.h"

using namespace fixtures;

namespace {

// Block array index and target position (column or row) of every legal move, in order.
std::vector<std::pair<int, int>> MoveList(const Board& board) {
  std::vector<std::pair<int, int>> out;
  for (const Board& next : board.GetLegalMoves()) {
    // The highlight index names the block that moved, so the target can be read without comparing
    // the two boards.
    const Block& b = next.Blocks()[next.HighlightIndex()];
    out.emplace_back(next.HighlightIndex(), b.IsHorizontal() ? b.Column() : b.Row());
  }
  return out;
}

}  // namespace

// The code is (row + 1) * 1000 + (column + 1) * 100 + length * 10, plus 2 for horizontal or 1 for
// vertical. The player's block at row 2, column 0 gives 3000 + 100 + 20 + 2 = 3122.
TEST(Block, CodeHasRowColumnLengthAndOrientationDigits) {
  EXPECT_EQ(P(0).ID(), 3122);
  EXPECT_EQ(V(0, 3, 3).ID(), 1431);
  EXPECT_EQ(F(5, 5).ID(), 6612);
}

TEST(Board, IdentityIsSortedCodesBlindToOrderAndKind) {
  EXPECT_EQ(Make({P(0), V(0, 3, 3)}).ID(), "14313122");
  Block v = V(0, 3, 3);
  Block p = P(0);
  EXPECT_EQ(Make({v, p}).ID(), "14313122");
  // The kind is not part of the code, so turning the player's block into an obstacle leaves the
  // identity as it was.
  p.SetBlockType(Korvi::BlockType::obstacle);
  EXPECT_EQ(Make({p, v}).ID(), "14313122");
}

TEST(Board, IdentityOfBlocksWhoseFieldsLeaveOneDigitIsTheirCodesInNumericOrder) {
  // A field of two digits carries into the next, or makes a code of three or five digits.
  struct Case {
    const char* name;
    std::vector<Block> blocks;
    const char* id;
  };
  // The codes are plain sums, so V(-1, 0) gives 0 + 100 + 20 + 1 = 121 and H(0, 9) gives 1000 +
  // 1000 + 20 + 2 = 2022. H(9, 0) gives 10122, which must follow 3122; sorting the codes as text
  // would put it first.
  const std::vector<Case> cases = {
      {"row -1: a three-digit code sorts first", {P(0), V(-1, 0)}, "1213122"},
      {"column -1: the hundreds digit borrows", {P(0), H(0, -1)}, "10223122"},
      {"column 9: the hundreds carry into the thousands", {P(0), H(0, 9)}, "20223122"},
      {"length 10: the tens carry into the hundreds", {P(0), H(0, 0, 10)}, "12023122"},
      {"row 9: a five-digit code sorts last", {H(9, 0), P(0)}, "312210122"},
      {"every field one digit", {V(8, 8, 9), P(0), V(0, 3, 3)}, "143131229991"},
  };
  for (const Case& c : cases) EXPECT_EQ(Make(c.blocks).ID(), c.id) << c.name;
}

TEST(Board, LegalMoveOrder) {
  struct Case {
    const char* name;
    std::vector<Block> blocks;
    // Pairs of block index and target. Blocks come in array order, right before left and up before
    // down, each side farthest first. In the first case the player goes left only to column 1,
    // because the vertical block covers column 0 in row 2.
    std::vector<std::pair<int, int>> moves;
  };
  const std::vector<Case> cases = {
      {"player at column 4 lists column 5 first, then leftward farthest first",
       {P(4), V(0, 0, 3)},
       {{0, 5}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {1, 2}, {1, 1}}},
      {"player at column 5 has no rightward target", {P(5), H(2, 0, 2)}, {{0, 2}, {0, 3}, {0, 4}, {1, 3}, {1, 2}, {1, 1}}},
      {"other horizontal length 2 at column 4 has no rightward target", {P(0, 5), H(0, 4)},
       {{0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}},
      {"other horizontal at column 3 with column 5 free reaches only column 4", {P(0, 5), H(0, 3), V(1, 0, 3)},
       {{0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {1, 4}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 2}}},
      {"vertical at (2,3) with rows 0 and 1 free above and (5,3) covered lists rows 0, 1, 3",
       {P(0, 0), V(2, 3), H(5, 2)},
       {{0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {1, 0}, {1, 1}, {1, 3}, {2, 4}, {2, 3}, {2, 0}, {2, 1}}},
      {"fixed obstacle never moves but blocks the others", {P(0), F(2, 3), V(0, 5)}, {{0, 1}, {2, 4}, {2, 3}, {2, 2}, {2, 1}}},
      {"neighbours on both sides leave no target", {P(1), H(2, 3), V(1, 0)}, {{1, 4}, {2, 0}, {2, 4}, {2, 3}, {2, 2}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoveList(Make(c.blocks)), c.moves) << c.name;
  }
}

// Separate arrays matter because AddNewValue writes in place: a successor sharing its parent's
// array would change the parent too.
TEST(Board, FixedObstacleCannotMoveAndLegalMovesOwnTheirArrays) {
  Board b = Make({P(0), F(0, 0)});
  for (const Board& next : b.GetLegalMoves()) {
    EXPECT_NE(next.HighlightIndex(), 1);
    EXPECT_NE(next.SharedBlocks(), b.SharedBlocks());
  }
}

TEST(Board, CalculateMovementCountsFreeCellsUntilTheFirstBlock) {
  // Row 2 holds the player in columns 1 and 2 and another block in columns 4 and 5, so column 3 is
  // the one free cell between them and counts for both.
  Board b = Make({P(1), H(2, 4), V(0, 0, 2), V(3, 3, 2), H(5, 3, 3)});
  const Board::Movement player = b.CalculateMovement(0);
  EXPECT_EQ(player.Left, 1);
  EXPECT_EQ(player.Right, 1);
  EXPECT_EQ(player.Up, 0);
  const Board::Movement other = b.CalculateMovement(1);
  EXPECT_EQ(other.Right, 0);  // only index 0 may go past column 4 for length 2
  EXPECT_EQ(other.Left, 1);
  // This block covers rows 3 and 4 of column 3. Rows 2, 1 and 0 are free above it, and the block
  // in row 5 stops it at once below.
  const Board::Movement vertical = b.CalculateMovement(3);
  EXPECT_EQ(vertical.Up, 3);
  EXPECT_EQ(vertical.Down, 0);
  EXPECT_EQ(vertical.Left, 0);
}

// The extra column needs both index 0 and a kind that is not fixed. Length 0 is refused even where
// the start cell lies on the grid, and extreme field values must give a plain false.
TEST(Board, IsOnGridAllowsOnlyThePlayersBlockPastTheEdge) {
  using B = Block;
  struct Case {
    const char* name;
    int index;
    Block block;
    bool onGrid;
  } cases[] = {
      {"player's block at the exit", 0, P(5), true},
      {"player's block beyond the exit", 0, P(6), false},
      {"another block at the right edge", 1, H(0, 4), true},
      {"another block reaching past the edge", 1, H(0, 5), false},
      {"a length-1 block in the last column", 1, H(0, 5, 1), true},
      {"fixed obstacle in the last column", 1, F(5, 5), true},
      {"fixed obstacle past the edge", 1, F(5, 6), false},
      {"fixed obstacle first still stays on the grid", 0, B(O::Horizontal, T::obstacleFixed, 0, 6, 1), false},
      {"vertical block at the bottom", 1, V(4, 0), true},
      {"vertical block past the bottom", 1, V(5, 0), false},
      {"vertical block right of the grid", 1, V(0, 6), false},
      {"negative row", 1, V(-1, 0), false},
      {"negative column", 1, H(0, -1), false},
      {"horizontal block below the grid", 1, H(6, 0), false},
      {"length 6 across the grid", 1, H(0, 0, 6), true},
      {"length 0", 1, V(0, 2, 0), false},
      {"length 7", 1, V(0, 2, 7), false},
      {"row near the integer limit", 1, V(2147483000, 3), false},
      {"length near the integer limit", 0, B(O::Horizontal, T::player, 2, 0, -2147483647 - 1), false},
  };
  for (const Case& c : cases) EXPECT_EQ(Board::IsOnGrid(c.index, c.block), c.onGrid) << c.name;
}

TEST(Board, ABlockOffTheGridHasNoSlidesAndTheOthersStopAtTheEdge) {
  // Far past the edge: a walk back to the grid would make two billion boards.
  const Board b = Make({P(0), V(2000000000, 3), H(7, 0)});
  EXPECT_EQ(MoveList(b), (std::vector<std::pair<int, int>>{{0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}}));
  for (int index : {1, 2}) {
    const Board::Movement m = b.CalculateMovement(index);
    EXPECT_EQ(m.Left + m.Right + m.Up + m.Down, 0) << index;
  }
  // Columns 1 to 5 are all open to the player, so the two blocks off the grid obstruct nothing.
  EXPECT_EQ(b.CalculateMovement(0).Right, 5);
}

// A block counts when it is vertical, stands in a column greater than the player's and covers row
// 2. Length 2 at row 1 covers rows 1 and 2 and blocks; at row 3 it does not. Fixed obstacles and
// horizontal blocks are not considered, so true does not mean that the row is free.
TEST(Board, IsClearedLooksOnlyAtVerticalBlocksRightOfThePlayer) {
  struct Case {
    const char* name;
    std::vector<Block> blocks;
    bool cleared;
  };
  const std::vector<Case> cases = {
      {"horizontal block in row 2 to the right", {P(0), H(2, 3)}, true},
      {"vertical length 2 at row 1 to the right", {P(0), V(1, 4)}, false},
      {"vertical length 2 at row 2 to the right", {P(0), V(2, 4)}, false},
      {"vertical length 2 at row 3 to the right", {P(0), V(3, 4)}, true},
      {"vertical length 3 at row 0 to the right", {P(0), V(0, 5, 3)}, false},
      {"vertical length 3 at row 3 to the right", {P(0), V(3, 5, 3)}, true},
      {"vertical block left of the player", {P(2), V(1, 1)}, true},
      {"vertical block in the player's column", {P(2), V(2, 2)}, true},
      {"fixed obstacle in row 2", {P(0), F(2, 4)}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Make(c.blocks).IsCleared(), c.cleared) << c.name;
  }
  // The argument replaces the player's column as the limit, and the comparison is strict: a block
  // in column 4 counts against 3 but not against 4.
  EXPECT_FALSE(Make({P(0), V(1, 4)}).IsCleared(3));
  EXPECT_TRUE(Make({P(0), V(1, 4)}).IsCleared(4));
}

TEST(Board, CheckAndCheckBlock) {
  Board b = Make({P(0), V(0, 4, 3), F(5, 5)});
  EXPECT_TRUE(b.CheckBlock(2, 1));
  EXPECT_TRUE(b.CheckBlock(2, 4));
  EXPECT_FALSE(b.CheckBlock(3, 4));
  EXPECT_TRUE(b.CheckBlock(5, 5));
  EXPECT_FALSE(b.CheckBlock(2, 2));
  // Check has the opposite sense to CheckBlock: true means that the given block overlaps none,
  // while CheckBlock is true for a covered cell. H(1, 3) covers column 4, where the vertical block
  // stands; H(1, 2) ends at column 3.
  EXPECT_FALSE(Board::Check(b.Blocks(), H(1, 3)));
  EXPECT_TRUE(Board::Check(b.Blocks(), H(1, 2)));
}

// The value is a row for a vertical block and a column for a horizontal one. It is written into
// the array that copies share, so a copy of a Board is no snapshot.
TEST(Board, AddNewValueIsSeenByEveryCopyAndKeepsTheIdentity) {
  Board a = Make({P(0), V(0, 4)});
  Board copy = a;
  const std::string id = a.ID();
  const Block moved = a.AddNewValue(1, 3);
  EXPECT_EQ(moved.Row(), 3);
  EXPECT_EQ(copy.Blocks()[1].Row(), 3);
  // The identity stays that of the position before the write, so after AddNewValue it no longer
  // describes the blocks.
  EXPECT_EQ(a.ID(), id);
  EXPECT_EQ(a.AddNewValue(0, 2).Column(), 2);
  EXPECT_EQ(copy.Blocks()[0].Column(), 2);
}

TEST(Board, SetExitValueMovesTheCurrentGameBoardWhateverItIsCalledOn) {
  Board current = Make({P(1)});
  Board other = Make({P(0)});
  // The source is static and its lambda refers to a local of this test, so it has to be cleared
  // before the test returns.
  Board::SetCurrentBoardSource([&] { return &current; });
  EXPECT_EQ(other.SetExitValue().Column(), 5);
  EXPECT_EQ(current.Blocks()[0].Column(), 5);
  // The board the method is called on stays put; only the one supplied by the source moves.
  EXPECT_EQ(other.Blocks()[0].Column(), 0);
  Board::SetCurrentBoardSource(nullptr);
  EXPECT_THROW(other.SetExitValue(), std::logic_error);
}

TEST(Board, EqualityIgnoresKindIdentityAndHighlight) {
  Block p = P(0);
  Block q = P(0);
  q.SetBlockType(Korvi::BlockType::obstacle);
  EXPECT_TRUE(p.Equals(q));
  // The boards differ in the kind of block 0 and in the highlight index, 4 against -1, and still
  // compare equal.
  EXPECT_TRUE(Board({p, V(0, 3)}, 4).Equals(Board({q, V(0, 3)}, -1)));
  EXPECT_FALSE(Make({p, V(0, 3)}).Equals(Make({p, V(1, 3)})));
  EXPECT_FALSE(Make({p}).Equals(Make({p, V(1, 3)})));
  // The hash is 0 for one block and for two alike. That agrees with Equals, but it does not tell
  // these boards apart.
  EXPECT_EQ(Make({p}).GetHashCode(), 0);
  EXPECT_EQ(Make({p, V(1, 3)}).GetHashCode(), 0);
}

TEST(Block, IntersectsAndPlayerLine) {
  // The horizontal block covers columns 0 to 2 of row 2 and meets the vertical one at row 2,
  // column 2. One cell shorter, it ends at column 1 and misses it.
  EXPECT_TRUE(H(2, 0, 3).Intersects(V(1, 2)));
  EXPECT_FALSE(H(2, 0, 2).Intersects(V(1, 2)));
  EXPECT_TRUE(H(0, 0, 2).Intersects(H(0, 1, 2)));
  EXPECT_FALSE(H(0, 0, 2).Intersects(H(1, 0, 2)));
  EXPECT_TRUE(V(0, 0, 3).Intersects(V(2, 0, 2)));
  EXPECT_FALSE(V(0, 0, 2).Intersects(V(2, 0, 2)));
  struct Case {
    Block block;
    bool onLine;
  };
  // Only a vertical block covering row 2 is on the line: length 3 from rows 0 to 2, length 2 from
  // rows 1 or 2. A horizontal block is not, even when it lies in row 2.
  for (const Case& c : std::vector<Case>{{V(0, 3, 3), true}, {V(2, 3, 3), true}, {V(3, 3, 3), false}, {V(0, 3, 2), false},
                                         {V(1, 3, 2), true}, {V(2, 3, 2), true}, {V(3, 3, 2), false}, {H(2, 3, 2), false}}) {
    EXPECT_EQ(c.block.IsOnPlayerLine(), c.onLine) << c.block.ID();
  }
  // Both ends of the range belong to it.
  EXPECT_TRUE(Block::IsInRange(3, 3, 5));
  EXPECT_TRUE(Block::IsInRange(5, 3, 5));
  EXPECT_FALSE(Block::IsInRange(6, 3, 5));
}
