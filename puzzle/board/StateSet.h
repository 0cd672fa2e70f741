#pragma once
// A set of packed board states: open addressing with linear probing, sized in powers of two.
// Keys use at most 63 bits; the top bit marks an occupied slot, so a zero state is storable.

#include <cstdint>
#include <vector>

class StateSet {
 public:
  explicit StateSet(size_t expected = 1024) { Reset(expected); }

  void Reset(size_t expected) {
    size_t cap = 16;
    while (cap < expected * 2) cap <<= 1;
    _slots.assign(cap, 0);
    _mask = cap - 1;
    _shift = 64 - Log2(cap);
    _size = 0;
  }

  /// Adds the state; false when it was already present.
  bool Insert(uint64_t state) {
    if ((_size + 1) * 2 > _slots.size()) Grow();
    return InsertNoGrow(state | kUsed);
  }

  bool Contains(uint64_t state) const {
    const uint64_t key = state | kUsed;
    for (size_t i = Slot(key);; i = (i + 1) & _mask) {
      if (_slots[i] == key) return true;
      if (_slots[i] == 0) return false;
    }
  }

  size_t Size() const { return _size; }

 private:
  static constexpr uint64_t kUsed = 1ull << 63;

  static int Log2(size_t v) {
    int n = 0;
    while ((size_t{1} << n) < v) ++n;
    return n;
  }

  size_t Slot(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> _shift); }

  bool InsertNoGrow(uint64_t key) {
    for (size_t i = Slot(key);; i = (i + 1) & _mask) {
      if (_slots[i] == key) return false;
      if (_slots[i] == 0) {
        _slots[i] = key;
        ++_size;
        return true;
      }
    }
  }

  void Grow() {
    std::vector<uint64_t> old;
    old.swap(_slots);
    _slots.assign(old.size() * 2, 0);
    _mask = _slots.size() - 1;
    _shift -= 1;
    _size = 0;
    for (uint64_t k : old) {
      if (k != 0) InsertNoGrow(k);
    }
  }

  std::vector<uint64_t> _slots;
  size_t _mask = 0;
  int _shift = 0;
  size_t _size = 0;
};
