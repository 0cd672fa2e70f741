#include "puzzle/board/BoardSearch.h"

#include <algorithm>

namespace {

// A search starts small: most boards are settled within a few hundred nodes, and the sets
// double as they fill. No search reaches more positions than its board's keys can name.
constexpr size_t kInitialNodes = 4096;

size_t InitialNodes(const std::optional<BoardGraph>& graph) {
  return graph ? static_cast<size_t>(std::min<uint64_t>(graph->KeySpace(), kInitialNodes)) : kInitialNodes;
}

}  // namespace

BoardSearch::BoardSearch(const Board& initial)
    : _initial(initial),
      _graph(BoardGraph::TryCreate(initial)),
      _narrowKeys(_graph && _graph->KeySpace() <= UINT32_MAX),
      _narrow(_narrowKeys ? InitialNodes(_graph) : 0),
      _wide(_graph && !_narrowKeys ? InitialNodes(_graph) : 0) {
  _nodes.reserve(InitialNodes(_graph));
  Node start(_graph ? _graph->Start() : 0, _graph ? _graph->KeyOf(_graph->Start()) : 0, 0, -1);
  if (_graph) {
    start.grids = _graph->GridsOf(start.state);
    start.runs = _graph->RunsOf(start.state, start.grids);
  }
  _nodes.push_back(start);
  if (!_graph) _boards.push_back(initial);
}

BoardSearch::Status BoardSearch::Run() {
  // The packed search's own loop, without Step's dispatch on every node; Step settles the end.
  if (_graph) {
    while (_status == Status::Running && _head != _nodes.size()) _narrowKeys ? StepPacked(_narrow) : StepPacked(_wide);
  }
  while (_status == Status::Running) Step();
  return _status;
}

BoardSearch::Status BoardSearch::Step() {
  if (_status != Status::Running) return _status;
  if (_head == _nodes.size()) return _status = Status::Unsolvable;
  if (!_graph) return StepBoards();
  return _narrowKeys ? StepPacked(_narrow) : StepPacked(_wide);
}

uint32_t BoardSearch::TakeNode() {
  if (_head == _levelEnd) {
    ++_depth;
    _levelEnd = _nodes.size();
  }
  return static_cast<uint32_t>(_head++);
}

template <class K>
BoardSearch::Status BoardSearch::StepPacked(StateSet<K>& visited) {
  // The first goal generated is the first goal the queue would hand out, so the search can end
  // there instead of expanding the rest of its level: the solution is the same. Only the start
  // can therefore be a goal when taken.
  if (_firstGoal != kNoGoal) {
    BuildResult(_firstGoal);
    return _status = Status::Solved;
  }
  const uint32_t index = TakeNode();
  // The successors go to the end of _nodes, so it grows first, once, and `node` stays valid.
  if (_nodes.capacity() - _nodes.size() < BoardGraph::Slides::kCapacity)
    _nodes.reserve(std::max(2 * _nodes.capacity(), _nodes.size() + BoardGraph::Slides::kCapacity));
  const Node& node = _nodes[index];
  if (index == 0 && _graph->IsGoal(node.state)) {
    BuildResult(index);
    return _status = Status::Solved;
  }
  ++_expanded;

  // Sliding the block that made this node again lands on its parent or on one of the parent's
  // other successors (the block's free run is the same from both), all in the visited set by
  // now, so those lookups would only fail. Below depth two the parent is the start board, which
  // is not in the set and must still be found again; there nothing is skipped.
  //
  // From depth two on, the blocks before that block whose lines neither hold it nor cross the
  // cells it swept are skipped too. Such a block j and the block k that made this node from
  // parent P slide independently: k's slide left j's line as it was, so j has the same slides
  // here as at P, and none of j's slides enters the cells k swept, so k's slide is still there
  // after any of them (j may end k's run sooner, but never inside those cells). So sliding j
  // here lands where sliding k lands from P + j, a sibling (or a position seen before P was
  // expanded): P listed j's slides before k's, so that sibling was taken from the queue before
  // this node, and its own slide of k put the position in the visited set. Again those lookups
  // could only fail.
  BoardGraph::Slides slides;
  const size_t count =
      _depth >= 2 ? _graph->GatherSlidesAfter(node.state, node.runs, static_cast<size_t>(node.slider),
                                              _graph->Position(_nodes[node.parent].state, static_cast<size_t>(node.slider)),
                                              slides)
                  : _graph->GatherSlides(node.runs, slides);

  // Insert in order: the order of insertion is the order of the queue, which decides the
  // solution. The set of a search this size sits in the first-level cache, so its buckets are
  // not prefetched.
  visited.Reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const K key = static_cast<K>(node.key + static_cast<uint64_t>(slides.step[i]) * _graph->KeyWeight(slides.slider[i]));
    if (!visited.InsertAt(visited.BucketOf(key), key)) continue;
    const uint32_t slider = slides.slider[i];
    const BoardGraph::State next =
        node.state + (static_cast<uint64_t>(static_cast<int64_t>(slides.step[i])) << (3 * slider));
    if (slider == 0 && _firstGoal == kNoGoal && _graph->IsGoal(next)) _firstGoal = static_cast<uint32_t>(_nodes.size());
    const int32_t from = _graph->Position(node.state, slider);
    const int32_t to = from + slides.step[i];
    Node& made = _nodes.emplace_back();
    made.state = next;
    made.key = key;
    made.parent = index;
    made.slider = static_cast<int32_t>(slider);
    made.grids = _graph->GridsAfter(node.grids, slider, from, to);
    made.runs = node.runs;
    _graph->RunsAfter(made.runs, next, made.grids, slider, from, to);
  }
  return _status;
}

BoardSearch::Status BoardSearch::StepBoards() {
  const uint32_t index = TakeNode();
  const Board current = _boards[index];
  const std::vector<Block>& blocks = current.Blocks();
  if (!blocks.empty() && blocks[0].Column() >= 5) {
    BuildResult(index);
    return _status = Status::Solved;
  }
  ++_expanded;
  for (Board& next : current.GetLegalMoves()) {
    if (!_visitedIds.insert(next.ID()).second) continue;
    _nodes.push_back(Node(0, 0, index, next.HighlightIndex()));
    _boards.push_back(std::move(next));
  }
  return _status;
}

void BoardSearch::BuildResult(uint32_t goal) {
  // The goal is at the bottom of the stack: its boards are gathered from the goal back to the
  // start, in a container grown once.
  std::vector<Board> boards;
  boards.reserve(static_cast<size_t>(_depth) + 2);
  for (uint32_t i = goal; i != 0; i = _nodes[i].parent) {
    if (_graph) {
      boards.push_back(_graph->ToBoard(_nodes[i].state, _graph->ArrayIndex(_nodes[i].slider)));
    } else {
      boards.push_back(_boards[i]);
    }
  }
  boards.push_back(_initial);
  BoardSolution solution;
  solution.MoveCount = static_cast<int32_t>(boards.size() - 1);
  solution.Moves = std::stack<Board, std::vector<Board>>(std::move(boards));
  _result = std::move(solution);
}
