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

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "puzzle/board/Board.h"

namespace board_detail {

/// Step bytes of a run, farthest first: towardsZero[b] is -b, -b + 1, ..., -1 and
/// away[f] is f, f - 1, ..., 1, each padded to eight bytes.
struct RunSteps {
  uint64_t towardsZero[8];
  uint64_t away[8];
};
constexpr RunSteps MakeRunSteps() {
  RunSteps t{};
  for (int32_t len = 0; len < 8; ++len) {
    for (int32_t j = 0; j < 8; ++j) {
      t.towardsZero[len] |= static_cast<uint64_t>(static_cast<uint8_t>(static_cast<int8_t>(j - len))) << (8 * j);
      t.away[len] |= static_cast<uint64_t>(static_cast<uint8_t>(static_cast<int8_t>(len - j))) << (8 * j);
    }
  }
  return t;
}
inline constexpr RunSteps kRunSteps = MakeRunSteps();

}  // namespace board_detail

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

  /// A second name for a state, dense where the state is sparse: the positions read as one
  /// mixed-radix number, each block's digit running over its own positions only. Equal keys
  /// mean equal states; KeySpace() bounds them, and decides how wide a visited set must be.
  uint64_t KeyOf(State s) const {
    uint64_t key = 0;
    for (size_t k = 0; k < _sliders.size(); ++k) key += static_cast<uint64_t>(Position(s, k)) * _sliders[k].keyWeight;
    return key;
  }
  /// One past the largest key: at most 7^21 (21 blocks of at most 7 positions), inside 64 bits.
  uint64_t KeySpace() const { return _keySpace; }

  /// Calls f(next, slider) for every state one slide away, in the order of Board::GetLegalMoves.
  template <class F>
  void ForEachMove(State s, F&& f) const {
    ForEachSlide(s, SIZE_MAX, [&](size_t k, int32_t, int32_t to) {
      const uint32_t shift = 3 * static_cast<uint32_t>(k);
      f((s & ~(State{7} << shift)) | (State(to) << shift), k);
    });
  }

  /// The cells a state covers: the row-major grid as bytes 8 to 15 (row r at byte 8 + r) and
  /// the column-major one as bytes 0 to 7, so that any block finds its line in one byte load.
  struct Grids {
    uint8_t lines[16];
  };
  static_assert(std::endian::native == std::endian::little, "Grids reads grid rows as the bytes of a 64-bit word");

  Grids GridsOf(State s) const { return GridsOfState(s); }
  /// The grids after block `slider` slid from `from` to `to`: only its own cells change.
  Grids GridsAfter(const Grids& g, size_t slider, int32_t from, int32_t to) const {
    const Slider& b = _sliders[slider];
    uint64_t occT, occ;
    std::memcpy(&occT, g.lines, 8);
    std::memcpy(&occ, g.lines + 8, 8);
    occT ^= b.cellsT[from] ^ b.cellsT[to];
    occ ^= b.cells[from] ^ b.cells[to];
    Grids out;
    std::memcpy(out.lines, &occT, 8);
    std::memcpy(out.lines + 8, &occ, 8);
    return out;
  }

  /// The slides of one state as the search gathers them: slide i moves block slider[i] by
  /// step[i] cells (negative: towards column or row 0). Its successor is
  /// s + (step << 3 * slider) and the successor's key KeyOf(s) + step * KeyWeight(slider).
  struct Slides {
    static constexpr size_t kCapacity = 21 * 6 + 8;  // the most slides, plus the slack written past them
    uint8_t slider[kCapacity];
    int8_t step[kCapacity];
  };

  /// Fills `out` with the slides of every block but `skip`, in the order of Board::GetLegalMoves,
  /// and returns how many there are. The search spends most of its time here and in the visited
  /// set, so this has no data-dependent branch: each run of slides is written as eight bytes
  /// whatever its length, and the count moves on by the true length, so that the next run
  /// overwrites the rest.
  size_t GatherSlides(State s, size_t skip, Slides& out) const { return GatherSlides(s, GridsOfState(s), skip, out); }
  /// The same with the state's grids worked out already.
  size_t GatherSlides(State s, const Grids& grids, size_t skip, Slides& out) const {
    size_t n = 0;
    // The block that is skipped splits the loop, so that no block pays for the test.
    const size_t count = _sliders.size();
    const size_t split = skip < count ? skip : count;
    for (size_t k = 0; k < split; ++k) n = GatherSlidesOf(k, Position(s, k), grids, n, out);
    for (size_t k = split + 1; k < count; ++k) n = GatherSlidesOf(k, Position(s, k), grids, n, out);
    return n;
  }
  /// Every block's free run in one state, so that a search can keep them with each position
  /// and work out only the ones a slide changed: run[k] holds block k's free cells towards the
  /// higher column or row in its low four bits and towards 0 in its high four; the bytes past
  /// the last block stay 0.
  struct Runs {
    uint8_t run[24];
  };
  Runs RunsOf(State s, const Grids& grids) const {
    Runs r{};
    for (size_t k = 0; k < _sliders.size(); ++k) SetRun(r, k, FreeRunOf(_sliders[k], Position(s, k), grids));
    return r;
  }
  /// Turns the runs `r` of a state into those after block `slider` slid from `from` to `to`,
  /// given the state and grids after. Only the blocks whose line holds a cell the slide changed
  /// can see a different run: the blocks on its own line and those crossing the cells it left
  /// or entered. Its own run keeps its span and only moves within it. (In place: a copy built
  /// byte by byte and then read whole stalls the processor.)
  void RunsAfter(Runs& r, State next, const Grids& grids, size_t slider, int32_t from, int32_t to) const {
    // The run bytes may alias anything, so the block table is read through a local pointer
    // that the stores cannot change, rather than the vector reloaded after each of them.
    const Slider* sliders = _sliders.data();
    const Slider& m = sliders[slider];
    const uint8_t own = r.run[slider];
    r.run[slider] = static_cast<uint8_t>((((own >> 4) + (to - from)) << 4) | ((own & 15u) - (to - from)));
    for (uint32_t touched = m.sameLine | CrossingChanged(m, from, to); touched != 0; touched &= touched - 1) {
      const size_t k = static_cast<size_t>(std::countr_zero(touched));
      SetRun(r, k, FreeRunOf(sliders[k], Position(next, k), grids));
    }
  }
  /// GatherSlides(s, SIZE_MAX, out) from the state's runs; blocks that cannot slide cost nothing.
  size_t GatherSlides(const Runs& runs, Slides& out) const { return WriteRuns(runs, Movable(runs), out); }
  /// As GatherSlides(runs, out) for a state that block `moved` made by sliding from
  /// `movedFrom`, without the slides of `moved` itself and of the blocks before it whose lines
  /// neither hold it nor cross the cells it swept: each of those leads to a position that the
  /// search made (from the sibling that slid that block first) before it takes this one (see
  /// BoardSearch::StepPacked). Parallel lines never touch; crossing lines touch in one cell.
  size_t GatherSlidesAfter(State s, const Runs& runs, size_t moved, int32_t movedFrom, Slides& out) const {
    const Slider& m = _sliders[moved];
    const uint32_t movable = Movable(runs);
    const uint32_t before = movable & ((1u << moved) - 1u);
    const uint32_t crossing = Crossing(m, movedFrom, Position(s, moved));
    const uint32_t write = (movable & ~((2u << moved) - 1u)) | (before & (m.sameLine | crossing));
    return WriteRuns(runs, write, out);
  }

  uint64_t KeyWeight(size_t slider) const { return _keyWeights[slider]; }
  /// The state that slide i of `slides` leads to from `s`.
  static State Successor(State s, const Slides& slides, size_t i) {
    return s + (static_cast<uint64_t>(static_cast<int64_t>(slides.step[i])) << (3 * slides.slider[i]));
  }

  /// The board of a state, with its own block array; `highlight` is a block array index or -1.
  Board ToBoard(State s, int32_t highlight) const;

 private:
  struct Slider {
    std::array<uint64_t, 8> cells{};   // cells covered at each position, row-major (8 bits a row)
    std::array<uint64_t, 8> cellsT{};  // the same, column-major (8 bits a column)
    uint64_t keyWeight = 0;
    uint64_t flip = 0;  // all ones for a horizontal block
    // Its line's bits, by position: the line without its own cells, where the forward scan
    // starts (the cell past its end), and the cells behind it.
    std::array<uint8_t, 8> others{};
    std::array<uint8_t, 8> ahead{};
    std::array<uint8_t, 8> behind{};
    uint32_t sameLine = 0;  // the other blocks on its line
    uint32_t across = 0;    // the blocks of the other orientation
    uint32_t wall = 0;      // the line's cells it may never enter: past the edge
    uint32_t lineByte = 0;  // its line in Grids
    int32_t cross = 0;      // its line: the row of a horizontal block, the column of a vertical one
    int32_t length = 0;
    int32_t arrayIndex = 0;
    bool horizontal = false;
  };

  struct FreeRun {
    int32_t fwd;   // free cells towards the higher column or row
    int32_t back;  // free cells towards column or row 0
  };

  Grids GridsOfState(State s) const {
    uint64_t occ = _fixed;
    uint64_t occT = _fixedT;
    for (size_t k = 0; k < _sliders.size(); ++k) {
      const int32_t p = Position(s, k);
      occ |= _sliders[k].cells[p];
      occT |= _sliders[k].cellsT[p];
    }
    Grids g;
    std::memcpy(g.lines, &occT, 8);
    std::memcpy(g.lines + 8, &occ, 8);
    return g;
  }

  /// The free run of block `b` at position `p`: one bit scan each way, no cell-by-cell walk.
  static FreeRun FreeRunOf(const Slider& b, int32_t p, const Grids& grids) {
    const uint32_t line = (grids.lines[b.lineByte] & b.others[p]) | b.wall;
    // The wall bit stops the forward scan; the bit shifted in below stops the backward one, so
    // neither scan sees zero.
    const int32_t fwd = __builtin_ctz(line >> b.ahead[p]);
    const uint32_t below = ((line << 1) | 1u) & b.behind[p];
    return FreeRun{fwd, p - (31 - __builtin_clz(below))};
  }

  static void SetRun(Runs& r, size_t k, FreeRun run) { r.run[k] = static_cast<uint8_t>(run.fwd | (run.back << 4)); }

  /// Bit k set when block k has a slide.
  static uint32_t Movable(const Runs& r) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r.run));
    const __m128i high = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r.run + 16));
    const uint32_t stuck = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, zero))) |
                           static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, zero))) << 16;
    return ~stuck & 0xFFFFFFu;
#else
    uint32_t movable = 0;
    for (size_t k = 0; k < 24; ++k) movable |= static_cast<uint32_t>(r.run[k] != 0) << k;
    return movable;
#endif
  }

  /// The blocks of the other orientation whose lines cross the cells block `m` sweeps sliding
  /// between `from` and `to`.
  uint32_t Crossing(const Slider& m, int32_t from, int32_t to) const {
    const auto& below = _acrossBelow[m.horizontal ? 1 : 0];
    // Without a branch: which end is lower is a coin toss the processor would often lose.
    const int32_t d = to - from;
    const int32_t down = d & (d >> 31);  // d when negative, else 0
    return below[static_cast<size_t>(to - down + m.length)] & ~below[static_cast<size_t>(from + down)];
  }
  /// The same without the cells that stay free between its two places, or stay covered where
  /// they overlap: only the cells it left or entered.
  uint32_t CrossingChanged(const Slider& m, int32_t from, int32_t to) const {
    const auto& below = _acrossBelow[m.horizontal ? 1 : 0];
    const int32_t low = std::min(from, to);
    const int32_t high = std::max(from, to);
    const int32_t lowEnd = std::min(low + m.length, high);     // the lower place's cells the higher lacks end here
    const int32_t highStart = std::max(low + m.length, high);  // and the higher's the lower lacks start here
    return (below[static_cast<size_t>(lowEnd)] & ~below[static_cast<size_t>(low)]) |
           (below[static_cast<size_t>(high + m.length)] & ~below[static_cast<size_t>(highStart)]);
  }

  /// Writes the slides of the blocks of `blocks`, lowest index first, from their runs.
  size_t WriteRuns(const Runs& runs, uint32_t blocks, Slides& out) const {
    const Slider* sliders = _sliders.data();  // as in RunsAfter
    size_t n = 0;
    for (; blocks != 0; blocks &= blocks - 1) {
      const size_t k = static_cast<size_t>(std::countr_zero(blocks));
      const uint8_t run = runs.run[k];
      n = WriteRun(k, sliders[k], FreeRun{run & 15, run >> 4}, n, out);
    }
    return n;
  }

  /// Writes the slides of block k at position p as GatherSlides describes; returns the new count.
  size_t GatherSlidesOf(size_t k, int32_t p, const Grids& grids, size_t n, Slides& out) const {
    const Slider& b = _sliders[k];
    return WriteRun(k, b, FreeRunOf(b, p, grids), n, out);
  }

  /// Writes the slides of block k (`b`) with free run `run` as GatherSlides describes.
  static size_t WriteRun(size_t k, const Slider& b, FreeRun run, size_t n, Slides& out) {
    // Horizontal blocks list the far-right slide first and inwards, then the far-left one;
    // vertical blocks the far-up slide, then the far-down one. `flip` is all ones for
    // horizontal blocks and swaps the two runs by xor.
    const uint64_t towardsZero = board_detail::kRunSteps.towardsZero[run.back];
    const uint64_t away = board_detail::kRunSteps.away[run.fwd];
    const uint64_t swapSteps = (towardsZero ^ away) & b.flip;
    const uint64_t firstSteps = towardsZero ^ swapSteps;
    const uint64_t secondSteps = away ^ swapSteps;
    const uint32_t swapCount = static_cast<uint32_t>(run.back ^ run.fwd) & static_cast<uint32_t>(b.flip);
    const uint64_t slider = 0x0101010101010101ull * k;
    std::memcpy(out.step + n, &firstSteps, 8);
    std::memcpy(out.slider + n, &slider, 8);
    n += static_cast<uint32_t>(run.back) ^ swapCount;
    std::memcpy(out.step + n, &secondSteps, 8);
    std::memcpy(out.slider + n, &slider, 8);
    return n + (static_cast<uint32_t>(run.fwd) ^ swapCount);
  }

  /// Calls f(slider, from, to) for every slide but those of block `skip`, in the order of
  /// Board::GetLegalMoves.
  template <class F>
  void ForEachSlide(State s, size_t skip, F&& f) const {
    const Grids grids = GridsOfState(s);
    for (size_t k = 0; k < _sliders.size(); ++k) {
      if (k == skip) continue;
      const Slider& b = _sliders[k];
      const int32_t p = Position(s, k);
      const FreeRun run = FreeRunOf(b, p, grids);
      const int32_t lo = p - run.back;
      const int32_t hi = p + run.fwd;
      if (b.horizontal) {
        for (int32_t t = hi; t > p; --t) f(k, p, t);
        for (int32_t t = lo; t < p; ++t) f(k, p, t);
      } else {
        for (int32_t t = lo; t < p; ++t) f(k, p, t);
        for (int32_t t = hi; t > p; --t) f(k, p, t);
      }
    }
  }

  std::vector<Block> _blocks;  // the start board's blocks, kinds and fixed obstacles included
  std::vector<Slider> _sliders;
  uint64_t _fixed = 0;
  uint64_t _fixedT = 0;
  // [1] for horizontal blocks' lines, [0] for vertical ones': bit k of [h][c] is set when
  // block k runs across such lines (vertical for [1]) in a column or row below c.
  std::array<std::array<uint32_t, 9>, 2> _acrossBelow{};
  std::array<uint64_t, 21> _keyWeights{};  // each block's keyWeight again, for the search's inner loop
  uint64_t _keySpace = 1;
  State _start = 0;
};
