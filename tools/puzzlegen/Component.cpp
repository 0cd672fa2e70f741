#include "tools/puzzlegen/Component.h"

namespace puzzlegen {
namespace {

// State to index, open addressing; the top bit marks an occupied slot.
class IndexMap {
 public:
  explicit IndexMap(size_t capacityLog2 = 12) { Reset(capacityLog2); }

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
  size_t _mask = 0;
  int _shift = 0;
  size_t _size = 0;
};

}  // namespace

Component Analyse(const BoardGraph& graph, size_t limit) {
  Component c;
  IndexMap index;
  // Edges are kept as indexes (offsets into `edges` per position) so that the second pass
  // needs neither the move generator nor the map.
  std::vector<uint32_t> edges;
  std::vector<uint32_t> offsets{0};
  bool added = false;
  index.FindOrAdd(graph.Start(), 0, added);
  c.states.push_back(graph.Start());
  for (size_t head = 0; head < c.states.size(); ++head) {
    graph.ForEachMove(c.states[head], [&](BoardGraph::State next, size_t) {
      const uint32_t j = index.FindOrAdd(next, static_cast<uint32_t>(c.states.size()), added);
      if (added) c.states.push_back(next);
      edges.push_back(j);
    });
    offsets.push_back(static_cast<uint32_t>(edges.size()));
    if (c.states.size() > limit) {
      c.tooLarge = true;
      return c;
    }
  }

  c.distance.assign(c.states.size(), -1);
  std::vector<uint32_t> queue;
  queue.reserve(c.states.size());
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
