#include "tools/puzzlegen/Component.h"

namespace puzzlegen {
namespace {

// State to index, open addressing; the top bit marks an occupied slot.
class IndexMap {
 public:
  explicit IndexMap(size_t capacityLog2 = 12) { Reset(capacityLog2); }

  /// Empties the map at a cost in proportion to what it held, keeping its size.
  void Clear() {
    for (size_t i : _filled) _keys[i] = 0;
    _filled.clear();
    _size = 0;
  }

  /// Grows now if `more` additions could pass the load limit.
  void Reserve(size_t more) {
    while ((_size + more) * 2 > _keys.size()) Grow();
  }
  size_t SlotOf(uint64_t state) const { return Slot(state | kUsed); }
  void Prefetch(size_t slot) const { __builtin_prefetch(&_keys[slot]); }

  /// Index of the state, adding it with `next` when missing; `added` tells which happened.
  uint32_t FindOrAdd(uint64_t state, uint32_t next, bool& added) {
    if ((_size + 1) * 2 > _keys.size()) Grow();
    return Place(state | kUsed, next, added);
  }

  int64_t Find(uint64_t state) const {
    const uint64_t key = state | kUsed;
    for (size_t i = Slot(key);; i = (i + 1) & _mask) {
      if (_keys[i] == key) return _values[i];
      if (_keys[i] == 0) return -1;
    }
  }

 private:
  static constexpr uint64_t kUsed = 1ull << 63;

  void Reset(size_t log2) {
    _keys.assign(size_t{1} << log2, 0);
    _values.assign(_keys.size(), 0);
    _mask = _keys.size() - 1;
    _shift = static_cast<int>(64 - log2);
    _filled.clear();
    _size = 0;
  }

  size_t Slot(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> _shift); }

  uint32_t Place(uint64_t key, uint32_t value, bool& added) {
    for (size_t i = Slot(key);; i = (i + 1) & _mask) {
      if (_keys[i] == key) {
        added = false;
        return _values[i];
      }
      if (_keys[i] == 0) {
        _keys[i] = key;
        _values[i] = value;
        _filled.push_back(i);
        ++_size;
        added = true;
        return value;
      }
    }
  }

  void Grow() {
    std::vector<uint64_t> keys;
    std::vector<uint32_t> values;
    keys.swap(_keys);
    values.swap(_values);
    size_t log2 = 64 - static_cast<size_t>(_shift) + 1;
    Reset(log2);
    bool added = false;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != 0) Place(keys[i], values[i], added);
    }
  }

  std::vector<uint64_t> _keys;
  std::vector<uint32_t> _values;
  std::vector<size_t> _filled;  // slots in use, for Clear
  size_t _mask = 0;
  int _shift = 0;
  size_t _size = 0;
};

// Kept per thread: a generator thread analyses thousands of boards one after another, and
// what one needed is about what the next needs, so nothing is allocated or zeroed in full again.
struct Scratch {
  IndexMap index;
  std::vector<uint32_t> edges;
  std::vector<uint32_t> offsets;
  std::vector<uint32_t> queue;
};

}  // namespace

Component Analyse(const BoardGraph& graph, size_t limit) {
  Component c;
  thread_local Scratch scratch;
  IndexMap& index = scratch.index;
  index.Clear();
  // Edges are kept as indexes (offsets into `edges` per position) so that the second pass
  // needs neither the move generator nor the map.
  std::vector<uint32_t>& edges = scratch.edges;
  std::vector<uint32_t>& offsets = scratch.offsets;
  edges.clear();
  offsets.assign(1, 0);
  bool added = false;
  index.FindOrAdd(graph.Start(), 0, added);
  c.states.push_back(graph.Start());
  BoardGraph::Slides slides;
  size_t slots[BoardGraph::Slides::kCapacity];
  for (size_t head = 0; head < c.states.size(); ++head) {
    const BoardGraph::State s = c.states[head];
    // Successors in the order of ForEachMove; their slots are fetched before any is placed.
    const size_t count = graph.GatherSlides(s, SIZE_MAX, slides);
    index.Reserve(count);
    for (size_t i = 0; i < count; ++i) {
      slots[i] = index.SlotOf(BoardGraph::Successor(s, slides, i));
      index.Prefetch(slots[i]);
    }
    for (size_t i = 0; i < count; ++i) {
      const BoardGraph::State next = BoardGraph::Successor(s, slides, i);
      const uint32_t j = index.FindOrAdd(next, static_cast<uint32_t>(c.states.size()), added);
      if (added) c.states.push_back(next);
      edges.push_back(j);
    }
    offsets.push_back(static_cast<uint32_t>(edges.size()));
    if (c.states.size() > limit) {
      c.tooLarge = true;
      return c;
    }
  }

  c.distance.assign(c.states.size(), -1);
  std::vector<uint32_t>& queue = scratch.queue;
  queue.clear();
  for (uint32_t i = 0; i < c.states.size(); ++i) {
    if (graph.IsGoal(c.states[i])) {
      c.distance[i] = 0;
      queue.push_back(i);
    }
  }
  for (size_t head = 0; head < queue.size(); ++head) {
    const uint32_t at = queue[head];
    const int16_t d = c.distance[at];
    if (d > c.maxDistance) c.maxDistance = d;
    for (uint32_t e = offsets[at]; e < offsets[at + 1]; ++e) {
      const uint32_t j = edges[e];
      if (c.distance[j] < 0) {
        c.distance[j] = static_cast<int16_t>(d + 1);
        queue.push_back(j);
      }
    }
  }
  return c;
}

}  // namespace puzzlegen
