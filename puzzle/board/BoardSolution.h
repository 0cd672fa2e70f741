#pragma once
// The solver's result and the nodes of its search.

#include <cstdint>
#include <memory>
#include <stack>
#include <vector>

#include "puzzle/board/Board.h"

/// A shortest solution: MoveCount slides and MoveCount + 1 boards, the start board on top of the
/// stack and the goal board at the bottom. ToArray lists them from the start to the goal.
class BoardSolution {
 public:
  int32_t MoveCount = 0;
  std::stack<Board, std::vector<Board>> Moves;

  std::vector<Board> ToArray() const {
    std::vector<Board> out;
    auto copy = Moves;
    while (!copy.empty()) {
      out.push_back(copy.top());
      copy.pop();
    }
    return out;
  }
};

/// One node of the breadth-first search: a position, its depth and the node it was reached from.
class BoardMove {
 public:
  BoardMove(::Board board, int32_t moveCount, std::shared_ptr<BoardMove> previous)
      : Board(std::move(board)), MoveCount(moveCount), PreviousMove(std::move(previous)) {}

  ::Board Board;
  int32_t MoveCount = 0;
  std::shared_ptr<BoardMove> PreviousMove;
  /// Given to the start node only, empty; nothing reads it.
  std::shared_ptr<std::vector<::Board>> KnownBoards;
};
