#include "puzzle/board/BoardSearch.h"

BoardSearch::BoardSearch(const Board& initial)
    : _initial(initial), _graph(BoardGraph::TryCreate(initial)), _visited(_graph ? 8192 : 16) {
  _nodes.reserve(_graph ? 8192 : 1024);
  _nodes.push_back(Node{_graph ? _graph->Start() : 0, 0, -1, 0});
  if (!_graph) _boards.push_back(initial);
}

BoardSearch::Status BoardSearch::Run() {
  while (_status == Status::Running) Step();
  return _status;
}

BoardSearch::Status BoardSearch::Step() {
  if (_status != Status::Running) return _status;
  if (_head == _nodes.size()) return _status = Status::Unsolvable;
  return _graph ? StepPacked() : StepBoards();
}

BoardSearch::Status BoardSearch::StepPacked() {
  // The first goal generated is the first goal the queue would hand out, so the search can end
  // there instead of expanding the rest of its level: the solution is the same.
  if (_firstGoal != kNoGoal) {
    BuildResult(_firstGoal);
    return _status = Status::Solved;
  }
  const uint32_t index = static_cast<uint32_t>(_head++);
  const Node node = _nodes[index];
  if (_graph->IsGoal(node.state)) {
    BuildResult(index);
    return _status = Status::Solved;
  }
  ++_expanded;
  // Sliding the block that made this node again lands on its parent or on one of the parent's
  // other successors (the block's free run is the same from both), all in the visited set by
  // now, so those lookups would only fail. Below depth two the parent is the start board, which
  // is not in the set and must still be found again; there nothing is skipped.
  const size_t skip = node.moveCount >= 2 ? static_cast<size_t>(node.slider) : SIZE_MAX;
  _graph->ForEachMove(node.state, [&](BoardGraph::State next, size_t slider) {
    if (slider == skip) return;
    if (_visited.Insert(next)) {
      if (_firstGoal == kNoGoal && _graph->IsGoal(next)) _firstGoal = static_cast<uint32_t>(_nodes.size());
      _nodes.push_back(Node{next, index, static_cast<int32_t>(slider), node.moveCount + 1});
    }
  });
  return _status;
}

BoardSearch::Status BoardSearch::StepBoards() {
  const uint32_t index = static_cast<uint32_t>(_head++);
  const Node node = _nodes[index];
  const Board current = _boards[index];
  const std::vector<Block>& blocks = current.Blocks();
  if (!blocks.empty() && blocks[0].Column() >= 5) {
    BuildResult(index);
    return _status = Status::Solved;
  }
  ++_expanded;
  for (Board& next : current.GetLegalMoves()) {
    if (!_visitedIds.insert(next.ID()).second) continue;
    _nodes.push_back(Node{0, index, next.HighlightIndex(), node.moveCount + 1});
    _boards.push_back(std::move(next));
  }
  return _status;
}

void BoardSearch::BuildResult(uint32_t goal) {
  BoardSolution solution;
  solution.MoveCount = _nodes[goal].moveCount;
  for (uint32_t i = goal;; i = _nodes[i].parent) {
    if (i == 0) {
      solution.Moves.push(_initial);
      break;
    }
    if (_graph) {
      solution.Moves.push(_graph->ToBoard(_nodes[i].state, _graph->ArrayIndex(_nodes[i].slider)));
    } else {
      solution.Moves.push(_boards[i]);
    }
  }
  _result = std::move(solution);
}
