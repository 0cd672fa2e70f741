/*
 * Searches boards level by level, so the first solved board taken from the queue is reached in the
 * fewest moves. FindSolutionBFS takes a node, asks LegalMoves for its successors and queues those
 * whose identity is new, each linked to its parent. The order in which LegalMoves lists targets is
 * part of the result: it decides which of several equally short solutions is found.
 */
#pragma once
// A deliberately plain breadth-first search over Board values, written the slow way the game's
// rules read: list helpers build each block's targets, every successor is a new Board with its
// own array and identity text, the visited map is keyed by that text and nodes are linked
// BoardMove objects. Tests and benchmarks hold the fast solver against it.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "puzzle/board/Board.h"
#include "puzzle/board/BoardSolution.h"

namespace reference {

// A zero or negative count gives an empty list, which LegalMoves relies on when a block has no
// room on that side.
inline std::vector<int> Range(int start, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(start + i);
  return out;
}

inline std::vector<int> ReverseRange(int start, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(start - i);
  return out;
}

// The `list[0]` stands only inside decltype and is not evaluated, so an empty list is fine.
template <class T, class F>
auto Select(const std::vector<T>& list, F f) {
  std::vector<decltype(f(list[0]))> out;
  for (const T& x : list) out.push_back(f(x));
  return out;
}

// Stopping at the first failure, rather than filtering, is what keeps a block from jumping over
// another to a free cell beyond.
template <class T, class P>
std::vector<T> TakeWhile(const std::vector<T>& list, P p) {
  std::vector<T> out;
  for (const T& x : list) {
    if (!p(x)) break;
    out.push_back(x);
  }
  return out;
}

template <class T, class P>
bool All(const std::vector<T>& list, P p) {
  for (const T& x : list) {
    if (!p(x)) return false;
  }
  return true;
}

inline std::vector<Block> ExceptElement(const std::vector<Block>& a, size_t index) {
  std::vector<Block> out;
  for (size_t i = 0; i < a.size(); ++i) {
    if (i != index) out.push_back(a[i]);
  }
  return out;
}

inline std::vector<Block> ReplaceElement(const std::vector<Block>& a, size_t index, const Block& b) {
  std::vector<Block> out = a;
  out[index] = b;
  return out;
}

// Goes through the blocks in array order and lists right before left, or up before down, each
// farthest target first. A lone player's block at column 3 gives 5, 4, 0, 1, 2.
inline std::vector<Board> LegalMoves(const Board& board) {
  std::vector<Board> result;
  const std::vector<Block>& blocks = board.Blocks();
  for (size_t i = 0; i < blocks.size(); ++i) {
    const Block b = blocks[i];
    if (b.BlockType() == Korvi::BlockType::obstacleFixed) continue;
    const std::vector<Block> others = ExceptElement(blocks, i);
    auto free = [&](const Block& c) { return All(others, [&](const Block& o) { return !o.Intersects(c); }); };
    std::vector<Block> first, second;
    if (b.IsHorizontal()) {
      // Only index 0 may slide one column past the edge: with length 2 it reaches column 5, any
      // other block column 4.
      const int maxCol = (i == 0 ? 7 : 6) - b.Length();
      auto at = [&](int c) { return Block(b.Orientation(), b.BlockType(), b.Row(), c, b.Length()); };
      std::vector<Block> right = TakeWhile(Select(Range(b.Column() + 1, maxCol - b.Column()), at), free);
      std::vector<Block> left = TakeWhile(Select(ReverseRange(b.Column() - 1, b.Column()), at), free);
      // The walk has to go outward from the block to find the first obstruction, so the lists are
      // turned round afterwards.
      first.assign(right.rbegin(), right.rend());
      second.assign(left.rbegin(), left.rend());
    } else {
      auto at = [&](int r) { return Block(b.Orientation(), b.BlockType(), r, b.Column(), b.Length()); };
      std::vector<Block> up = TakeWhile(Select(ReverseRange(b.Row() - 1, b.Row()), at), free);
      std::vector<Block> down = TakeWhile(Select(Range(b.Row() + 1, 6 - b.Length() - b.Row()), at), free);
      first.assign(up.rbegin(), up.rend());
      second.assign(down.rbegin(), down.rend());
    }
    for (const auto* list : {&first, &second}) {
      for (const Block& t : *list) {
        result.emplace_back(static_cast<int32_t>(i), std::make_shared<std::vector<Block>>(ReplaceElement(blocks, i, t)));
      }
    }
  }
  return result;
}

struct Stats {
  // Counts boards whose successors were generated; the solved board that ends the search is not
  // among them.
  uint64_t expanded = 0;
};

inline std::optional<BoardSolution> FindSolutionBFS(const Board& initial, Stats* stats = nullptr) {
  std::deque<std::shared_ptr<BoardMove>> queue;
  auto start = std::make_shared<BoardMove>(initial, 0, nullptr);
  start->KnownBoards = std::make_shared<std::vector<Board>>();
  queue.push_back(start);
  std::unordered_map<std::string, Board> visited;
  while (!queue.empty()) {
    std::shared_ptr<BoardMove> node = queue.front();
    queue.pop_front();
    // Block 0 is taken to be the player's, so the board must hold at least one block. At column 5
    // a block of length 2 is half through the exit.
    if (node->Board.Blocks()[0].Column() >= 5) {
      BoardSolution solution;
      solution.MoveCount = node->MoveCount;
      for (auto n = node; n; n = n->PreviousMove) solution.Moves.push(n->Board);
      return solution;
    }
    if (stats) ++stats->expanded;
    for (const Board& next : LegalMoves(node->Board)) {
      if (visited.count(next.ID())) continue;
      // Entered when queued rather than when taken, so two parents on the same level do not both
      // queue the same successor.
      visited.emplace(next.ID(), next);
      queue.push_back(std::make_shared<BoardMove>(next, node->MoveCount + 1, node));
    }
  }
  // The queue ran dry, so every board reachable from the start was tried without reaching the
  // exit.
  return std::nullopt;
}

}  // namespace reference
