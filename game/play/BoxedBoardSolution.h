#pragma once
// A BoardSolution carried as an event parameter (the ShowHint event's).

#include <string>

#include "foundation/data/Value.h"
#include "puzzle/board/BoardSolution.h"

class BoxedBoardSolution : public Korvi::BoxedObject {
 public:
  explicit BoxedBoardSolution(BoardSolution s) : solution(std::move(s)) {}
  BoardSolution solution;

  std::string ToString() const override { return "BoardSolution"; }
  std::string TypeFullName() const override { return "BoardSolution"; }

  static Korvi::Value Box(BoardSolution solution);
  /// The solution in `value`, or null when it holds none.
  static const BoardSolution* From(const Korvi::Value& value);
};
