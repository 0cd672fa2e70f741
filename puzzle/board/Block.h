#pragma once
// One block of a puzzle board: a small value, always copied.

#include <cstdint>

#include "puzzle/board/BlockType.h"

class BlockOrientation {
 public:
  enum Orientation : int32_t { Vertical = 0, Horizontal = 1 };
};

class Block {
 public:
  Block() = default;
  /// Argument order follows the stored records' reader: orientation first, then kind, row, column, length.
  Block(BlockOrientation::Orientation orientation, Korvi::BlockType type, int32_t row, int32_t col, int32_t length)
      : _row(row), _col(col), _length(length), _orientation(orientation), _type(type) {}

  int32_t Row() const { return _row; }
  int32_t Column() const { return _col; }
  int32_t Length() const { return _length; }
  BlockOrientation::Orientation Orientation() const { return _orientation; }
  Korvi::BlockType BlockType() const { return _type; }
  void SetBlockType(Korvi::BlockType type) { _type = type; }
  void SetRow(int32_t row) { _row = row; }
  void SetColumn(int32_t col) { _col = col; }

  bool IsHorizontal() const { return _orientation == BlockOrientation::Horizontal; }

  /// Four decimal digits for every block on a board: row + 1, column + 1, length, orientation + 1.
  /// The kind does not enter it, so a board's identity is blind to which block is the cat.
  /// Computed with wrapping arithmetic, so that a block off the grid gives some code, never an overflow.
  int32_t ID() const {
    const uint32_t code = static_cast<uint32_t>(_row) * 1000u + static_cast<uint32_t>(_col) * 100u +
                          static_cast<uint32_t>(_length) * 10u + static_cast<uint32_t>(_orientation) + 1101u;
    return static_cast<int32_t>(code);
  }

  /// True when the two blocks share a cell (spans are inclusive at both ends).
  bool Intersects(const Block& other) const;

  static bool IsInRange(int32_t x, int32_t start, int32_t end) { return start <= x && x <= end; }

  /// True for a vertical block that covers row 2, the exit row; false for every horizontal block.
  bool IsOnPlayerLine() const;

  /// Same placement: row, column, length and orientation. The kind is deliberately not compared:
  /// the game controller finds the moved block of two boards this way.
  bool Equals(const Block& other) const {
    return _row == other._row && _col == other._col && _length == other._length && _orientation == other._orientation;
  }
  bool operator==(const Block& other) const { return Equals(other); }

 private:
  int32_t _row = 0;
  int32_t _col = 0;
  int32_t _length = 0;
  BlockOrientation::Orientation _orientation = BlockOrientation::Vertical;
  Korvi::BlockType _type = Korvi::BlockType::obstacle;
};
