#pragma once
// Making one puzzle of a wanted difficulty.
//
// Random boards rarely need many moves, so the generator improves a board step by step: it
// looks at the whole component of the current board, takes its hardest position, changes the
// blocks a little (adds, removes or replaces one) and keeps the change when the hardest
// position of the new component needs at least as many moves. Once a component holds a
// position of the wanted count, one such position is the puzzle.

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/board/Board.h"

namespace puzzlegen {

struct PuzzleRequest {
  int targetMoves = 5;
  bool allowFixed = false;  // fixed obstacles are only written by the grid format
  uint64_t seed = 0;        // the puzzle's own stream: same request, same puzzle
  int maxSteps = 4000;      // improvement steps before settling for the best found
};

struct GeneratedPuzzle {
  /// Player's block first, the others in reading order of their first cell, as the game builds
  /// boards from both stored formats.
  std::vector<Block> blocks;
  int minMove = 0;  // the game's solver's count on that board
  int steps = 0;    // improvement steps taken
};

class WorkPool;

/// With a pool, its idle threads help; the puzzle is the same with or without one.
GeneratedPuzzle Generate(const PuzzleRequest& request, WorkPool* pool = nullptr);

struct PackRequest {
  std::vector<int> targets;  // moves wanted for each stage, in stage order
  bool allowFixed = false;
  uint64_t seed = 0;
  int maxSteps = 800;  // per stage
};

/// A whole pack from one climbing run: each stage continues from the blocks of the one before
/// (the targets rise through a pack), after at least one kept change, so consecutive puzzles
/// differ in their blocks and not only in their positions.
std::vector<GeneratedPuzzle> GeneratePack(const PackRequest& request, WorkPool* pool = nullptr);

/// Several packs of hard puzzles from one climbing run, in the order given. Reaching the highest
/// target of all the packs from a random board is the slow, unpredictable part, so climbers race
/// to it (eight of them, at most `portfolioSteps` steps each) and every pack goes on from the
/// winner, whose component holds positions at every lower distance; every later stage is then a
/// few changes away from the one before. Queued on `pool`: `out` holds the packs once its Run
/// has returned, the same whatever the number of threads.
void SubmitChainedPacks(WorkPool& pool, const std::vector<PackRequest>& packs, uint64_t seed, int portfolioSteps,
                        std::vector<std::vector<GeneratedPuzzle>>& out);

/// The stored forms: "col,row,orientation,type,length" tokens joined by spaces, and the
/// 36-character grid of the hard table.
std::string ToTokens(const std::vector<Block>& blocks);
std::string ToGrid(const std::vector<Block>& blocks);

}  // namespace puzzlegen
