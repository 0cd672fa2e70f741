/*
 * Builds a board's identity text and works out its slides, exit tests and in-place changes. Slides
 * rest on one walk: FreeRun tries positions through Moved and Block::Intersects up to the limit
 * from MaxPosition, and its callers first let IsOnGrid accept the block. GetLegalMoves turns the
 * counts into boards with arrays of their own, and the constructor sorts the block codes into each
 * text. AddNewValue writes to the shared array instead and leaves the text as it was. SetExitValue
 * reaches the current board through a source that must be installed first.
 */
#include "puzzle/board/Board.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace {

constexpr size_t kCodesOnStack = 48;  // a board's codes sorted without the heap; boards hold far fewer

// A local static is built on the first call, so a source can be installed during static
// initialisation without depending on the order of the files.
std::function<Board*()>& CurrentBoardSource() {
  static std::function<Board*()> source;
  return source;
}

Block Moved(const Block& b, int32_t value) {
  Block m = b;
  if (b.IsHorizontal()) {
    m.SetColumn(value);
  } else {
    m.SetRow(value);
  }
  return m;
}

// Nearest-first walk from `from` towards `to` (inclusive), stopping before the first position where
// the block would meet another one. Returns how many positions were free.
int32_t FreeRun(const std::vector<Block>& blocks, size_t index, int32_t from, int32_t to, int32_t step) {
  const Block& b = blocks[index];
  int32_t count = 0;
  // The loop below ends only on v == to, so a start already past the end must be caught here. A
  // block at column 0 walks back from -1 to 0 and gets 0.
  if ((step > 0 && from > to) || (step < 0 && from < to)) return 0;
  for (int32_t v = from;; v += step) {
    const Block candidate = Moved(b, v);
    for (size_t j = 0; j < blocks.size(); ++j) {
      // Stopping at the first collision, rather than skipping it, is what keeps a block from
      // jumping over another.
      if (j != index && candidate.Intersects(blocks[j])) return count;
    }
    ++count;
    if (v == to) break;
  }
  return count;
}

/// The identity text of up to kCodesOnStack blocks whose codes have one digit a field; false,
/// with the text untouched, when some field has more.
bool SetDigitID(const std::vector<Block>& blocks, std::string& id) {
  // When every field of every code is one digit, the digits are the fields themselves, and
  // codes sort as their four digits packed high to low, as the characters they are written in.
  uint32_t packed[kCodesOnStack];
  const size_t count = blocks.size();
  uint32_t outside = 0;
  for (size_t i = 0; i < count; ++i) {
    const Block& b = blocks[i];
    const uint32_t thousands = static_cast<uint32_t>(b.Row()) + 1u;
    const uint32_t hundreds = static_cast<uint32_t>(b.Column()) + 1u;
    const uint32_t tens = static_cast<uint32_t>(b.Length());
    const uint32_t ones = static_cast<uint32_t>(b.Orientation()) + 1u;
    // Row -1 gives thousands 0, and 0 - 1u wraps to a huge value, so it counts as outside too: a
    // leading zero would not appear in the number that ID() returns.
    outside |= static_cast<uint32_t>(thousands - 1u > 8u) | static_cast<uint32_t>(hundreds > 9u) |
               static_cast<uint32_t>(tens > 9u) | static_cast<uint32_t>(ones > 9u);
    // Adding 0x30 to each byte makes it an ASCII digit. Row 2, column 0, length 2, horizontal
    // gives fields 3, 1, 2, 2 and the word 0x33313232, the text "3122".
    packed[i] = (thousands << 24 | hundreds << 16 | tens << 8 | ones) + 0x30303030u;
  }
  if (outside != 0) return false;
  std::sort(packed, packed + count);
  id.resize(count * 4);
  for (size_t i = 0; i < count; ++i) {
    // On a little-endian machine the lowest byte is stored first, so the swap puts the thousands
    // digit at the front.
    const uint32_t text = __builtin_bswap32(packed[i]);
    std::memcpy(id.data() + 4 * i, &text, 4);
  }
  return true;
}

}  // namespace

Board::Board(int32_t highlightIndex, BlockArray blocks) : _blocks(std::move(blocks)), _highlightIndex(highlightIndex) {
  // A null array becomes an empty one, because the other methods dereference _blocks without a
  // test.
  if (!_blocks) _blocks = std::make_shared<std::vector<Block>>();
  SetID();
}

Board::Board(BlockArray blocks) : Board(-1, std::move(blocks)) {}

Board::Board(std::vector<Block> blocks, int32_t highlightIndex)
    : Board(highlightIndex, std::make_shared<std::vector<Block>>(std::move(blocks))) {}

// Both paths must give the same text for the same blocks, since boards are told apart by it. The
// general path serves boards of more than kCodesOnStack blocks or with a field that is not a
// single digit.
void Board::SetID() {
  // Every board the solver returns gets one, so the usual case (a board's worth of blocks on
  // the grid, four digits each) avoids the heap and the general number formatting.
  const size_t count = _blocks->size();
  if (count <= kCodesOnStack && SetDigitID(*_blocks, _id)) return;
  int32_t onStack[kCodesOnStack];
  std::vector<int32_t> onHeap;
  int32_t* codes = onStack;
  if (count > kCodesOnStack) {
    onHeap.resize(count);
    codes = onHeap.data();
  }
  for (size_t i = 0; i < count; ++i) codes[i] = (*_blocks)[i].ID();
  std::sort(codes, codes + count);
  _id.clear();
  _id.reserve(count * 4);
  for (size_t i = 0; i < count; ++i) {
    const int32_t c = codes[i];
    // Such a code is written at its natural length, with a minus sign if negative; the four-digit
    // split below would garble it.
    if (c < 1000 || c > 9999) {
      _id += std::to_string(c);
      continue;
    }
    const char digits[4] = {static_cast<char>('0' + c / 1000), static_cast<char>('0' + c / 100 % 10),
                            static_cast<char>('0' + c / 10 % 10), static_cast<char>('0' + c % 10)};
    _id.append(digits, 4);
  }
}

// The extra column belongs to a sliding block at index 0: with length 2 it may reach column 5,
// while the same block at another index, or a fixed one, stops at 4.
int32_t Board::MaxPosition(int32_t index, const Block& block) {
  const bool sliding = block.IsHorizontal() && block.BlockType() != Korvi::BlockType::obstacleFixed;
  return sliding ? MaxColumn(index, block.Length()) : Height - block.Length();
}

bool Board::IsOnGrid(int32_t index, const Block& block) {
  const bool h = block.IsHorizontal();
  const int32_t cross = h ? block.Row() : block.Column();
  const int32_t pos = h ? block.Column() : block.Row();
  return block.Length() >= 1 && block.Length() <= Width && cross >= 0 && cross < Height && pos >= 0 &&
         pos <= MaxPosition(index, block);
}

// The kind is not looked at, so a fixed obstacle also gets the free cells around it, although
// GetLegalMoves never slides it.
Board::Movement Board::CalculateMovement(int32_t index) const {
  Movement m;
  const std::vector<Block>& blocks = *_blocks;
  if (index < 0 || static_cast<size_t>(index) >= blocks.size()) throw std::out_of_range("Board::CalculateMovement");
  const Block& b = blocks[index];
  const size_t i = static_cast<size_t>(index);
  // A walk from off the grid would count every position back to it.
  if (!IsOnGrid(index, b)) return m;
  if (b.IsHorizontal()) {
    m.Left = FreeRun(blocks, i, b.Column() - 1, 0, -1);
    m.Right = FreeRun(blocks, i, b.Column() + 1, MaxPosition(index, b), 1);
  } else {
    m.Up = FreeRun(blocks, i, b.Row() - 1, 0, -1);
    m.Down = FreeRun(blocks, i, b.Row() + 1, MaxPosition(index, b), 1);
  }
  return m;
}

// Example: a horizontal block of length 2 at index 0 and column 2, with its row otherwise free,
// has forward 3 and backward 2, so its targets come out as 5, 4, 3, 0, 1.
std::vector<Board> Board::GetLegalMoves() const {
  std::vector<Board> result;
  const std::vector<Block>& blocks = *_blocks;
  for (size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    if (b.BlockType() == Korvi::BlockType::obstacleFixed || !IsOnGrid(static_cast<int32_t>(i), b)) continue;
    const int32_t pos = b.IsHorizontal() ? b.Column() : b.Row();
    const int32_t maxPos = MaxPosition(static_cast<int32_t>(i), b);
    // Forward is rightward or downward, backward leftward or upward.
    const int32_t forward = FreeRun(blocks, i, pos + 1, maxPos, 1);
    const int32_t backward = FreeRun(blocks, i, pos - 1, 0, -1);
    std::vector<int32_t> targets;
    if (b.IsHorizontal()) {
      for (int32_t k = forward; k >= 1; --k) targets.push_back(pos + k);
      for (int32_t k = backward; k >= 1; --k) targets.push_back(pos - k);
    } else {
      for (int32_t k = backward; k >= 1; --k) targets.push_back(pos - k);
      for (int32_t k = forward; k >= 1; --k) targets.push_back(pos + k);
    }
    for (int32_t t : targets) {
      // Each target needs its own copy, and the slide must be applied to it before the Board is
      // built, because the constructor computes the identity text from the array.
      auto copy = std::make_shared<std::vector<Block>>(blocks);
      (*copy)[i] = Moved(b, t);
      result.emplace_back(static_cast<int32_t>(i), std::move(copy));
    }
  }
  return result;
}

// The kind and index are not compared, so a list that still holds the block itself gives false.
bool Board::Check(const std::vector<Block>& targets, const Block& block) {
  for (const Block& t : targets) {
    if (t.Intersects(block)) return false;
  }
  return true;
}

bool Board::CheckBlock(int32_t row, int32_t col) const {
  for (const Block& b : *_blocks) {
    for (int32_t k = 0; k < b.Length(); ++k) {
      const int32_t r = b.IsHorizontal() ? b.Row() : b.Row() + k;
      const int32_t c = b.IsHorizontal() ? b.Column() + k : b.Column();
      if (r == row && c == col) return true;
    }
  }
  return false;
}

bool Board::IsCleared(int32_t playerCol) const {
  for (const Block& b : *_blocks) {
    // The comparison is strict: a vertical block in the player's own column or left of it does not
    // count.
    if (b.Orientation() == BlockOrientation::Vertical && b.Column() > playerCol && b.IsOnPlayerLine()) return false;
  }
  return true;
}

bool Board::IsCleared() const {
  if (_blocks->empty()) throw std::out_of_range("Board::IsCleared: empty board");
  return IsCleared((*_blocks)[0].Column());
}

Block Board::AddNewValue(int32_t index, int32_t value) {
  if (index < 0 || static_cast<size_t>(index) >= _blocks->size()) throw std::out_of_range("Board::AddNewValue");
  // A reference into the shared array, so every board holding that array sees the change; the
  // return value is a copy.
  Block& b = (*_blocks)[index];
  b = Moved(b, value);
  return b;
}

// Nothing of this board is read. The change goes through the source's pointer, which is why the
// method can be const. An empty current board makes AddNewValue throw std::out_of_range.
Block Board::SetExitValue() const {
  const auto& source = CurrentBoardSource();
  Board* current = source ? source() : nullptr;
  if (current == nullptr) throw std::logic_error("Board::SetExitValue: no current game board");
  return current->AddNewValue(0, GetClearCol());
}

// Installing an empty function removes the source, after which HasCurrentBoardSource gives false
// and SetExitValue throws.
void Board::SetCurrentBoardSource(std::function<Board*()> source) { CurrentBoardSource() = std::move(source); }
bool Board::HasCurrentBoardSource() { return static_cast<bool>(CurrentBoardSource()); }

// Order matters here but not in the identity text, whose codes are sorted: two boards listing the
// same blocks in a different order share a text yet are not equal.
bool Board::Equals(const Board& other) const {
  const auto& a = *_blocks;
  const auto& b = *other._blocks;
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!a[i].Equals(b[i])) return false;
  }
  return true;
}
