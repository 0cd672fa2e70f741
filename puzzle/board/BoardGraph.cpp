/*
 * Translates between a Board and the packed graph that a search runs on. TryCreate checks the
 * board and tabulates, for each sliding block and position, the masks that the header's bit scans
 * read, then links the blocks that share or cross lines. ToBoard goes back, writing a state's
 * positions into a copy of the starting blocks.
 */
#include "puzzle/board/BoardGraph.h"

#include <bit>
#include <memory>

namespace {

constexpr int32_t kStride = 8;  // columns 6 and 7 of a row are the space past the exit

// Row 2, column 3 is bit 2 * 8 + 3 = 19.
uint64_t CellsOf(bool horizontal, int32_t row, int32_t col, int32_t length) {
  uint64_t m = 0;
  for (int32_t k = 0; k < length; ++k) {
    const int32_t r = horizontal ? row : row + k;
    const int32_t c = horizontal ? col + k : col;
    m |= uint64_t{1} << (r * kStride + c);
  }
  return m;
}

uint64_t Transposed(uint64_t cells) {
  // A block covers a few cells: visiting those, not the whole grid, keeps a search's set-up small.
  uint64_t t = 0;
  // The loop step clears the lowest set bit. Cell 19 (row 2, column 3) becomes 3 * 8 + 2 = 26.
  for (; cells != 0; cells &= cells - 1) {
    const int32_t cell = std::countr_zero(cells);
    t |= uint64_t{1} << (cell % kStride * kStride + cell / kStride);
  }
  return t;
}

}  // namespace

std::optional<BoardGraph> BoardGraph::TryCreate(const Board& board) {
  const std::vector<Block>& blocks = board.Blocks();
  if (blocks.empty()) return std::nullopt;
  const Block& player = blocks[0];
  // Block 0 thus becomes slider 0 with a column as its position, which IsGoal relies on.
  if (player.BlockType() == Korvi::BlockType::obstacleFixed || !player.IsHorizontal()) return std::nullopt;

  BoardGraph g;
  g._blocks = blocks;
  uint64_t occupied = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    const bool h = b.IsHorizontal();
    const int32_t len = b.Length();
    // Must precede CellsOf and the tables: positions off the grid could shift by a negative or too
    // large amount.
    if (!Board::IsOnGrid(static_cast<int32_t>(i), b)) return std::nullopt;
    const int32_t cross = h ? b.Row() : b.Column();
    const int32_t pos = h ? b.Column() : b.Row();
    const bool fixed = b.BlockType() == Korvi::BlockType::obstacleFixed;
    const int32_t maxPos = Board::MaxPosition(static_cast<int32_t>(i), b);
    const uint64_t cells = CellsOf(h, h ? cross : pos, h ? pos : cross, len);
    if (cells & occupied) return std::nullopt;
    occupied |= cells;
    if (fixed) {
      g._fixed |= cells;
      g._fixedT |= Transposed(cells);
      continue;
    }
    // 21 positions of three bits fill 63 of the state's 64 bits.
    if (g._sliders.size() == 21) return std::nullopt;
    Slider s;
    s.horizontal = h;
    s.flip = h ? ~uint64_t{0} : 0;
    s.arrayIndex = static_cast<int32_t>(i);
    s.cross = cross;
    s.length = len;
    // Grids keep the column-major grid in bytes 0 to 7 and the row-major one in bytes 8 to 15.
    s.lineByte = static_cast<uint32_t>(h ? 8 + cross : cross);
    // Length 2 gives 0x80 for the player's block (maxPos 5) and 0xC0 for others (maxPos 4).
    s.wall = 0xFFu & ~((1u << (maxPos + len)) - 1u);
    for (int32_t p = 0; p <= maxPos; ++p) {
      s.cells[p] = CellsOf(h, h ? cross : p, h ? p : cross, len);
      s.cellsT[p] = Transposed(s.cells[p]);
      s.others[p] = static_cast<uint8_t>(0xFFu & ~(((1u << len) - 1u) << p));
      s.ahead[p] = static_cast<uint8_t>(p + len);
      s.behind[p] = static_cast<uint8_t>((2u << p) - 1u);
    }
    // Weights are the products of the earlier blocks' position counts, as in a mixed-radix number.
    s.keyWeight = g._keySpace;
    g._keyWeights[g._sliders.size()] = s.keyWeight;
    g._keySpace *= static_cast<uint64_t>(maxPos) + 1;
    // The shift uses the count before push_back, which is this block's own slot.
    g._start |= State(pos) << (3 * g._sliders.size());
    g._sliders.push_back(s);
  }
  for (size_t k = 0; k < g._sliders.size(); ++k) {
    Slider& a = g._sliders[k];
    for (size_t j = 0; j < g._sliders.size(); ++j) {
      const Slider& b = g._sliders[j];
      if (j != k && b.horizontal == a.horizontal && b.cross == a.cross) a.sameLine |= 1u << j;
      if (b.horizontal != a.horizontal) a.across |= 1u << j;
    }
    // Setting every c above its line lets two lookups select a range: below[end] & ~below[start]
    // leaves the blocks on lines start to end - 1.
    for (int32_t c = a.cross + 1; c < 9; ++c) g._acrossBelow[a.horizontal ? 0 : 1][c] |= 1u << k;
  }
  return g;
}

Board BoardGraph::ToBoard(State s, int32_t highlight) const {
  auto blocks = std::make_shared<std::vector<Block>>(_blocks);
  for (size_t k = 0; k < _sliders.size(); ++k) {
    Block& b = (*blocks)[_sliders[k].arrayIndex];
    if (_sliders[k].horizontal) {
      b.SetColumn(Position(s, k));
    } else {
      b.SetRow(Position(s, k));
    }
  }
  return Board(highlight, std::move(blocks));
}
