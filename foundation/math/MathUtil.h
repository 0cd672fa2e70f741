#pragma once
// Random draws, grid directions, angles, rounding, a ballistic jump and small
// statistics. Main thread only: the generators are shared without a lock.

#include <functional>
#include <memory>
#include <vector>

#include "foundation/math/RandomSource.h"
#include "platform/engine/Math.h"

namespace Korvi {

/// A serialisable start/end pair; `length` is end - start.
struct RangeFloat {
  float start = 0, end = 0;
  RangeFloat() = default;
  RangeFloat(float s, float e) : start(s), end(e) {}
  float length() const { return end - start; }
  /// Moves `end`; `start` stays.
  void set_length(float value) { end = start + value; }
};

struct RangeInt {
  int start = 0, end = 0;
  RangeInt() = default;
  RangeInt(int s, int e) : start(s), end(e) {}
  int length() const { return end - start; }
  void set_length(int value) { end = start + value; }
};

class MathUtil {
 public:
  using Vector3 = engine::Vector3;

  // --- draws from the shared seeded generator `rnd` ---
  /// Next real of `rnd` narrowed to float, in [0, 1).
  static float Random();
  /// In [0, max); a negative max throws std::invalid_argument.
  static int Random(int max);
  /// Uniform over both bounds, in either order; equal bounds draw nothing.
  /// A larger bound of INT_MAX throws std::invalid_argument (its exclusive end does not fit).
  static int RandomRange(int min, int max);
  static int RandomRange(int max) { return RandomRange(0, max); }
  /// Two joined intervals; with min1 <= max1 < min2 <= max2 it gives min1..max1
  /// and min2+1..max2 (min2 itself never comes out).
  static int RandomRange(int min1, int max1, int min2, int max2);
  static float RandomRangeFloat(float min, float max);
  static float RandomRangeFloat(float max) { return RandomRangeFloat(0, max); }
  static float RandomRangeFloat(float min1, float max1, float min2, float max2);
  static bool RandomBool();
  /// False without a draw when prob <= 0.
  static bool RandomBool(float prob);
  static int RandomPN();
  /// Throws std::out_of_range for an empty list.
  static int RandomChoice(const std::vector<int>& nums);
  /// Weighted index: r = RandomRange(0, max) inclusive, then the first positive
  /// weight whose running sum exceeds r, else the last positive one. With the
  /// total as max, r == total gives the last positive entry one extra outcome.
  /// No weight >= 1 throws std::out_of_range (after the draw).
  static int RandomChoice(const std::vector<int>& weight, int max);
  static float Uniform(float min, float max);
  static float Triangular(float min, float max, float center);
  static float Triangular(float p, float min, float max, float center);
  static int TriangularRandomRange(int min, int max, float center, float tmin, float tmax);

  // --- draws from the engine's global source ---
  /// Reseeds the global source with the clock's millisecond field (0..999),
  /// then draws in [min, max). Calls within one millisecond agree, and every
  /// call resets the global source for its other users.
  static int GetRandom(int min, int max);
  /// Bag draw: valueOffset + i appears randomRates[i] times. An empty bag
  /// throws std::out_of_range.
  static int GetRandom(const std::vector<int>& randomRates, int valueOffset);

  // --- the small linear congruential generator ---
  static int SeedRandomRange(int min, int max);
  static int SeedRandomRange(int max) { return SeedRandomRange(0, max); }
  static int SeedRandomRange(int min, int max, int seed);

  // --- directions: 0 = -Z, 1 = -X, 2 = +Z, 3 = +X ---
  static int AddDirectionIndex(int currDir, int offset);
  static Vector3 MoveByDirectionIndex(int currDir, float dist);
  static Vector3 MoveByDirectionIndex(int currDir, Vector3 from, float dist);
  static bool IsPast(int dirIndex, Vector3 pos, Vector3 target);

  // --- angles and comparisons ---
  static Vector3 CalcPostionOnCircle(float radius, float deg, float cx, float cy);
  /// Into [0, 360]; 360 itself stays 360.
  static float ToPositiveAngle(float angle);
  static float AngleY(Vector3 a, Vector3 b);
  static float BetweeenAngle(float a, float b);
  static bool IsAngleBetween(float x, float a, float b);
  static float RoundToNearest(float v, float roundToNearest);
  static bool IsSame(float a, float b, float threshold);
  static bool IsSame(Vector3 a, Vector3 b, float threshold);

  // --- jump and statistics ---
  static float CalcJumpDistance(float velocityX, float velocityY, float gravity);
  static std::vector<Vector3> GetJumpTrajectory(float velocityX, float velocityY, float gravity, int length,
                                                Vector3 initialPos = {});
  static float Mean(const std::vector<float>& values);
  static float Variance(const std::vector<float>& values, float mean);
  static float Variance(const std::vector<float>& values) { return Variance(values, Mean(values)); }
  static float StdDev(float variance);
  static float StdDev(const std::vector<float>& values);
  static float StdDev(const std::vector<float>& values, float mean);
  /// The middle element of a sorted copy; the lower middle one for an even
  /// count. An empty list throws std::out_of_range.
  static float Median(const std::vector<float>& values);
  /// Inverse of the normal distribution (Wichura's AS 241). p outside [0, 1]
  /// or sigma < 0 throws std::invalid_argument with the texts below.
  static float NormsInv(float p, float mu, float sigma);

  // --- test seams ---
  /// Replaces `rnd`; null makes a fresh entropy-seeded generator.
  static void SetGenerator(std::shared_ptr<ISeededRandom> generator);
  /// Replaces the millisecond clock of GetRandom; an empty function restores the wall clock.
  static void SetMillisecondClock(std::function<int()> clock);
  static int seed();
};

}  // namespace Korvi
