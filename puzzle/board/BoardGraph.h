#pragma once
// The move graph of one board, in packed form: the sliding blocks' positions along their own
// axes, three bits each, in one 64-bit state. Fixed obstacles and every block's row (horizontal)
// or column (vertical) never change, so they are kept once, outside the state.
//
// Why the packed state may stand in for the identity text: a block slides only along its own
// line and cannot pass a block on that line, so two blocks of the same shape on one line keep
// their order. Two reachable boards therefore have the same identity text exactly when their
// packed states are equal.
//
// ForEachMove lists successors in the order of Board::GetLegalMoves, which is what makes the
// fast search return the same solution as the plain one.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/board/Board.h"

class BoardGraph {
 public:
  using State = uint64_t;

  /// Packs a board. Gives none when the board is outside what the packing covers: an empty
  /// board, a player's block (index 0) that is fixed or vertical, blocks off the grid or
  /// overlapping, lengths outside 1 to 6, or more than 21 sliding blocks.
  static std::optional<BoardGraph> TryCreate(const Board& board);

  State Start() const { return _start; }
  /// The player's block has reached column 5.
  bool IsGoal(State s) const { return Position(s, 0) >= 5; }
  int32_t Position(State s, size_t slider) const { return static_cast<int32_t>((s >> (3 * slider)) & 7u); }
  size_t SliderCount() const { return _sliders.size(); }
  /// Index in the board's block array of a sliding block.
  int32_t ArrayIndex(size_t slider) const { return _sliders[slider].arrayIndex; }

  /// Calls f(next, slider) for every state one slide away, in the order of Board::GetLegalMoves.
  template <class F>
  void ForEachMove(State s, F&& f) const {
    uint64_t occ = _fixed;
    for (size_t k = 0; k < _sliders.size(); ++k) occ |= _sliders[k].masks[Position(s, k)];
    for (size_t k = 0; k < _sliders.size(); ++k) {
      const Slider& b = _sliders[k];
      const int32_t p = Position(s, k);
      const uint64_t others = occ & ~b.masks[p];
      int32_t fwd = 0;
      while (p + fwd < b.maxPos && (b.masks[p + fwd + 1] & others) == 0) ++fwd;
      int32_t back = 0;
      while (p - back > 0 && (b.masks[p - back - 1] & others) == 0) ++back;
      const uint32_t shift = 3 * static_cast<uint32_t>(k);
      const State base = s & ~(State{7} << shift);
      if (b.horizontal) {
        for (int32_t t = p + fwd; t > p; --t) f(base | (State(t) << shift), k);
        for (int32_t t = p - back; t < p; ++t) f(base | (State(t) << shift), k);
      } else {
        for (int32_t t = p - back; t < p; ++t) f(base | (State(t) << shift), k);
        for (int32_t t = p + fwd; t > p; --t) f(base | (State(t) << shift), k);
      }
    }
  }

  /// The board of a state, with its own block array; `highlight` is a block array index or -1.
  Board ToBoard(State s, int32_t highlight) const;

 private:
  struct Slider {
    std::array<uint64_t, 8> masks{};  // cells covered at each position (row-major, 8 columns a row)
    int32_t maxPos = 0;
    int32_t arrayIndex = 0;
    bool horizontal = false;
  };

  std::vector<Block> _blocks;  // the start board's blocks, kinds and fixed obstacles included
  std::vector<Slider> _sliders;
  uint64_t _fixed = 0;
  State _start = 0;
};
