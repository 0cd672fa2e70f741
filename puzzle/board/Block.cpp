/*
 * Tests blocks for a shared cell and for standing in the exit row, using placement alone and never
 * the kind.
 */
#include "puzzle/board/Block.h"

namespace {

bool SpansOverlap(int32_t a1, int32_t a2, int32_t b1, int32_t b2) { return a1 <= b2 && b1 <= a2; }

}  // namespace

bool Block::Intersects(const Block& other) const {
  const bool h = IsHorizontal();
  const bool otherH = other.IsHorizontal();
  if (h && otherH) {
    return _row == other._row && SpansOverlap(_col, _col + _length - 1, other._col, other._col + other._length - 1);
  }
  if (!h && !otherH) {
    return _col == other._col && SpansOverlap(_row, _row + _length - 1, other._row, other._row + other._length - 1);
  }
  // A horizontal and a vertical block can meet only at (hb row, vb column), so they intersect
  // exactly when both spans hold that cell.
  const Block& hb = h ? *this : other;
  const Block& vb = h ? other : *this;
  return IsInRange(hb._row, vb._row, vb._row + vb._length - 1) && IsInRange(vb._col, hb._col, hb._col + hb._length - 1);
}

bool Block::IsOnPlayerLine() const {
  if (IsHorizontal()) return false;
  if (_length == 3) return _row >= 0 && _row <= 2;
  // Row 1 covers 1 and 2; row 2 covers 2 and 3.
  if (_length == 2) return _row == 1 || _row == 2;
  return false;
}
