#pragma once
// A position of the 6 x 6 sliding-block puzzle.
//
// Sharing: a Board refers to its block array. Copying a Board copies that
// reference, so every copy sees the same blocks; AddNewValue changes them in
// place for all copies. The boards made by GetLegalMoves own fresh arrays.
// The identity text is computed once, at construction, and is not refreshed
// by in-place changes: read it only on boards that were built, not moved.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/board/Block.h"

class Board {
 public:
  static constexpr int32_t Width = 6;
  static constexpr int32_t Height = 6;
  static constexpr int32_t HoleRow = 2;

  /// Free cells on each side of one block.
  struct Movement {
    int32_t Left = 0;
    int32_t Right = 0;
    int32_t Up = 0;
    int32_t Down = 0;
  };

  using BlockArray = std::shared_ptr<std::vector<Block>>;

  /// Keeps the array passed in (no copy). The player's block must be at index 0.
  Board(int32_t highlightIndex, BlockArray blocks);
  explicit Board(BlockArray blocks);
  /// Convenience for a board that owns a new array.
  explicit Board(std::vector<Block> blocks, int32_t highlightIndex = -1);

  /// Block codes of every block, sorted ascending and written one after another.
  const std::string& ID() const { return _id; }
  const std::vector<Block>& Blocks() const { return *_blocks; }
  const BlockArray& SharedBlocks() const { return _blocks; }
  /// Index of the block whose slide produced this board; -1 when it was not produced by a slide.
  int32_t HighlightIndex() const { return _highlightIndex; }

  /// Every board one slide away, in this order: blocks by index (fixed obstacles and blocks off
  /// the grid skipped); for a horizontal block the rightward targets farthest first, then the
  /// leftward ones farthest first; for a vertical block the upward ones farthest first, then the
  /// downward ones farthest first.
  /// Only the block at index 0 may reach column 5, one cell past the edge. The solver's choice
  /// among equally short solutions follows from this order, so it must not change.
  std::vector<Board> GetLegalMoves() const;

  /// All zero for a block off the grid (see IsOnGrid).
  Movement CalculateMovement(int32_t index) const;

  /// True when no block of `targets` intersects `block`.
  static bool Check(const std::vector<Block>& targets, const Block& block);
  /// True when some block of any kind covers the cell.
  bool CheckBlock(int32_t row, int32_t col) const;

  /// Exit path test for the player's block at column `playerCol`: false when a vertical block right
  /// of that column covers row 2. Horizontal blocks in row 2 are not examined (see the drag code).
  bool IsCleared(int32_t playerCol) const;
  bool IsCleared() const;

  /// Sets the column (horizontal) or row (vertical) of the block at index, in place in the shared
  /// array; no validity test and no new identity. Returns the changed block.
  Block AddNewValue(int32_t index, int32_t value);

  /// Moves the player's block of the game's current board (not of this board) to column 5.
  /// The game controller installs where the current board lives; without it this throws.
  Block SetExitValue() const;
  /// The board model sits below the engine, so this hook is a plain function (not an
  /// engine::Hook); the start-up checks it with HasCurrentBoardSource.
  static void SetCurrentBoardSource(std::function<Board*()> source);
  static bool HasCurrentBoardSource();

  static int32_t GetClearCol() { return 5; }

  /// Same number of blocks, pairwise equal by index. Identity and highlight are not compared.
  bool Equals(const Board& other) const;
  bool operator==(const Board& other) const { return Equals(other); }
  /// Boards are never hash keys (the solver keys by identity text); every board hashes alike.
  int32_t GetHashCode() const { return 0; }

  /// Largest column the block at `index` may take: 7 - length for index 0, 6 - length otherwise.
  static int32_t MaxColumn(int32_t index, int32_t length) { return (index == 0 ? 7 : 6) - length; }

  /// Largest position along its own axis (column or row) the block at `index` may take: MaxColumn
  /// for a sliding horizontal block, 6 - length for a vertical block or a fixed obstacle.
  static int32_t MaxPosition(int32_t index, const Block& block);

  /// True when the block at `index` stands where the moves can keep it: row and column from 0,
  /// length 1 to 6 and every cell on the grid, except that the sliding block at index 0 (the
  /// player's) may go as far as MaxColumn, its tail past the exit. A fixed obstacle stays on the
  /// grid wherever it is. A block that fails this has no slides, and a stored puzzle holding one
  /// is refused: positions past the edge would break the four-digit block codes.
  static bool IsOnGrid(int32_t index, const Block& block);

 private:
  void SetID();

  std::string _id;
  BlockArray _blocks;
  int32_t _highlightIndex = -1;
};
