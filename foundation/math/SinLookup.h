#pragma once
// Sine, cosine and tangent read from a table of sin(i / 100 degrees), i = 0..9000,
// truncated to six decimals: one remainder, one rounding and one read per call.

#include <array>

namespace Korvi {

class SinLookup {
 public:
  static constexpr int kEntries = 9001;
  /// The table, built on first use.
  static const std::array<float, kEntries>& SIN90();

  /// Degrees. Angles below -720 leave a negative remainder and throw
  /// OutOfRangeError, as a negative table index would; so do NaN and infinities.
  static float Sin(float deg);
  static float Cos(float deg);
  /// Sin / Cos after truncating 90.xx and 270.xx to two decimals: +-infinity there.
  static float Tan(float deg);
  static float SinWithRadian(float radian) { return Sin(radian * 57.29578f); }
  static float CosWithRadian(float radian) { return Cos(radian * 57.29578f); }
  static float TanWithRadian(float radian) { return Tan(radian * 57.29578f); }
};

}  // namespace Korvi
