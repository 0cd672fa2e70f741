/*
 * Draws every result from one shared four-word state, so each call moves the stream on for all
 * callers.
 */
#include "platform/engine/Random.h"

#include <cmath>

namespace engine {

void Random::InitState(int seed) {
  // Spread the seed over the four words (a small linear generator, as is usual for xorshift seeding).
  std::uint32_t s = static_cast<std::uint32_t>(seed);
  // Seed 0 still works: x_ is 0 but y_ becomes 1.
  x_ = s;
  y_ = x_ * 1812433253u + 1;
  z_ = y_ * 1812433253u + 1;
  w_ = z_ * 1812433253u + 1;
  if ((x_ | y_ | z_ | w_) == 0) w_ = 1;
}

std::uint32_t Random::Next() { return Xorshift128Step(x_, y_, z_, w_); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened because the span may exceed int. Range(-2, 3) has span 5; a draw of 7 gives -2 + 2 =
  // 0.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(Next() % span));
}

float Random::value() { return static_cast<float>(Next() & 0x7FFFFF) / static_cast<float>(0x7FFFFF); }

float Random::Range(float minInclusive, float maxInclusive) {
  float t = value();
  return minInclusive + (maxInclusive - minInclusive) * t;
}

Vector2 Random::insideUnitCircle() {
  float angle = value() * 2.0f * Mathf::PI;
  // Area grows with the radius squared, hence the root: 0.25 gives radius 0.5, which encloses a
  // quarter of the area.
  float radius = std::sqrt(value());
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace engine
