#pragma once
// The engine's global random source: one seedable xorshift128 stream shared
// by the whole game (main thread only). Tests reseed it for repeatable runs.

#include <cstdint>

#include "platform/engine/Math.h"

namespace engine {

/// One step of Marsaglia's xorshift128 over the four state words (shifts 11, 19, 8): the words
/// move down by one and the new last word is returned. All-zero words stay zero for ever.
inline std::uint32_t Xorshift128Step(std::uint32_t& x, std::uint32_t& y, std::uint32_t& z, std::uint32_t& w) {
  const std::uint32_t t = x ^ (x << 11);
  x = y;
  y = z;
  z = w;
  w = w ^ (w >> 19) ^ t ^ (t >> 8);
  return w;
}

class Random {
 public:
  /// Restarts the stream from `seed`; the same seed gives the same values.
  static void InitState(int seed);
  /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// A float in [minInclusive, maxInclusive] (the bounds may come in either order).
  static float Range(float minInclusive, float maxInclusive);
  /// A float in [0, 1].
  static float value();
  /// A point in the unit circle (uniform over its area).
  static Vector2 insideUnitCircle();

 private:
  static std::uint32_t Next();
  static inline std::uint32_t x_ = 123456789, y_ = 362436069, z_ = 521288629, w_ = 88675123;
};

}  // namespace engine
