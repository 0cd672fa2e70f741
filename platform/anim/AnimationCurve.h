#pragma once
// A curve of keyframes evaluated by cubic Hermite interpolation between
// neighbouring keys, as the engine's animation curves are. An infinite
// tangent makes a step (the earlier key's value holds until the next key).
// Outside its keys the curve holds its first or last value.

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  enum class Interpolation { Linear, Smooth, Constant };

  AnimationCurve() = default;
  /// Keys are sorted by time; keys at the same time keep their given order.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// Keys from (time, value) pairs with tangents made for the interpolation:
  /// Linear joins keys by straight lines, Smooth averages the neighbouring
  /// slopes (flat at both ends), Constant steps.
  static AnimationCurve FromPoints(const std::vector<std::pair<float, float>>& points, Interpolation mode);
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  /// Time of the last key, 0 for an empty curve.
  float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
