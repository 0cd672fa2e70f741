#pragma once
// Small builders for boards in tests, and a deterministic maker of random legal boards.

#include <cstdint>
#include <random>
#include <vector>

#include "puzzle/board/Board.h"

namespace fixtures {

using O = BlockOrientation;
using T = Korvi::BlockType;

inline Block P(int col, int row = 2) { return Block(O::Horizontal, T::player, row, col, 2); }
inline Block H(int row, int col, int len = 2) { return Block(O::Horizontal, T::obstacle, row, col, len); }
inline Block V(int row, int col, int len = 2) { return Block(O::Vertical, T::obstacle, row, col, len); }
inline Block F(int row, int col) { return Block(O::Horizontal, T::obstacleFixed, row, col, 1); }

inline Board Make(std::vector<Block> blocks) { return Board(std::move(blocks)); }

/// A random board whose blocks do not overlap: the player's block in row 2 at a column from
/// `minPlayerCol` to `maxPlayerCol`, then up to `blocks` sliding blocks and up to `fixed` fixed obstacles.
inline Board RandomBoard(std::mt19937& rng, int blocks, int fixed, int maxPlayerCol = 4, int minPlayerCol = 0) {
  bool cells[6][6] = {};
  std::vector<Block> out;
  const int pc = std::uniform_int_distribution<int>(minPlayerCol, maxPlayerCol)(rng);
  out.push_back(P(pc));
  for (int c = pc; c < pc + 2 && c < 6; ++c) cells[2][c] = true;
  auto place = [&](const Block& b) {
    for (int k = 0; k < b.Length(); ++k) {
      const int r = b.IsHorizontal() ? b.Row() : b.Row() + k;
      const int c = b.IsHorizontal() ? b.Column() + k : b.Column();
      if (r > 5 || c > 5 || cells[r][c]) return false;
    }
    for (int k = 0; k < b.Length(); ++k) {
      const int r = b.IsHorizontal() ? b.Row() : b.Row() + k;
      const int c = b.IsHorizontal() ? b.Column() + k : b.Column();
      cells[r][c] = true;
    }
    out.push_back(b);
    return true;
  };
  std::uniform_int_distribution<int> cell(0, 5), len(2, 3), coin(0, 1);
  for (int tries = 0, placed = 0; placed < blocks && tries < 200; ++tries) {
    const int r = cell(rng), c = cell(rng), l = len(rng) == 3 && coin(rng) ? 3 : 2;
    if (place(coin(rng) ? H(r, c, l) : V(r, c, l))) ++placed;
  }
  for (int tries = 0, placed = 0; placed < fixed && tries < 100; ++tries) {
    if (place(F(cell(rng), cell(rng)))) ++placed;
  }
  return Board(std::move(out));
}

}  // namespace fixtures
