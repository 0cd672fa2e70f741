#pragma once
// The breadth-first search behind Puzzle::FindSolutionBFS, one expansion at a time so that the
// frame-stepped form can spread it over frames.
//
// It runs the search exactly as the game specifies it (goal test when a node is taken from the
// queue, a board entering the visited set when first generated, the start board not entered,
// successors in Board::GetLegalMoves order) over packed states. Boards the packing cannot
// represent (see BoardGraph::TryCreate) are searched over Board values and identity texts.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "puzzle/board/BoardGraph.h"
#include "puzzle/board/BoardSolution.h"
#include "puzzle/board/StateSet.h"

class BoardSearch {
 public:
  enum class Status { Running, Solved, Unsolvable };

  explicit BoardSearch(const Board& initial);

  /// Takes the oldest node: ends the search at the goal, otherwise expands it.
  Status Step();
  /// Steps until the search ends.
  Status Run();

  Status GetStatus() const { return _status; }
  /// The solution once Solved; none while running or when there is none.
  const std::optional<BoardSolution>& Result() const { return _result; }
  /// Nodes expanded so far (the goal node is taken but not expanded).
  uint64_t ExpandedNodes() const { return _expanded; }
  /// True when the packed representation is in use.
  bool IsPacked() const { return _graph.has_value(); }

 private:
  struct Node {
    Node() {}  // left unset: the search sets every field as it makes a node
    Node(uint64_t state_, uint64_t key_, uint32_t parent_, int32_t slider_)
        : state(state_), key(key_), parent(parent_), slider(slider_), grids{}, runs{} {}
    uint64_t state;
    uint64_t key;     // BoardGraph::KeyOf(state), worked out once, when the node is made
    uint32_t parent;  // index into _nodes; the start node is its own parent
    int32_t slider;   // block that slid (slider index in packed mode, array index otherwise); -1 for the start
    BoardGraph::Grids grids;  // the cells it covers, from its parent's and the one slide between them
    BoardGraph::Runs runs;    // its blocks' free runs, from its parent's and that slide too
  };

  /// K is the visited set's key: the dense 32-bit key where the board's key space fits it,
  /// else the packed state itself.
  template <class K>
  Status StepPacked(StateSet<K>& visited);
  Status StepBoards();
  /// Takes the next node from the queue and keeps the depth of the level it belongs to.
  uint32_t TakeNode();
  void BuildResult(uint32_t goal);

  Board _initial;
  std::optional<BoardGraph> _graph;
  bool _narrowKeys = false;
  std::vector<Node> _nodes;  // the queue: nodes are taken in the order they were made
  size_t _head = 0;
  size_t _levelEnd = 1;  // one past the last node of the level being expanded
  int32_t _depth = 0;    // moves from the start to the nodes being expanded
  StateSet<uint32_t> _narrow;
  StateSet<uint64_t> _wide;
  static constexpr uint32_t kNoGoal = 0xFFFFFFFFu;
  uint32_t _firstGoal = kNoGoal;
  // Used when the board cannot be packed.
  std::vector<Board> _boards;
  std::unordered_set<std::string> _visitedIds;

  Status _status = Status::Running;
  std::optional<BoardSolution> _result;
  uint64_t _expanded = 0;
};
