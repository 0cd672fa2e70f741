#pragma once
// The generator's random source: SplitMix64, chosen because its output is fixed by its definition
// (the standard library's distributions may differ between implementations), so one seed gives
// the same database everywhere.

#include <cstdint>

namespace puzzlegen {

class Rng {
 public:
  explicit Rng(uint64_t seed) : _state(seed) {}

  uint64_t Next() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  /// A draw from 0 to n - 1 (n > 0). The slight bias of the modulo does not matter here.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

  /// Mixes several numbers into one seed, so that each puzzle has a stream of its own.
  static uint64_t Mix(uint64_t a, uint64_t b, uint64_t c = 0, uint64_t d = 0) {
    Rng r(a);
    uint64_t h = r.Next() ^ b;
    h = Rng(h).Next() ^ c;
    h = Rng(h).Next() ^ d;
    return Rng(h).Next();
  }

 private:
  uint64_t _state;
};

}  // namespace puzzlegen
