/*
 * Evaluates keyframe curves whose shape is carried by the tangents alone. FromPoints turns an
 * interpolation mode into tangents, so Evaluate knows no modes and only tells infinite tangents
 * from finite ones. Its binary search relies on the time order that the constructor establishes.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::FromPoints(const std::vector<std::pair<float, float>>& points, Interpolation mode) {
  // Slopes are taken between neighbours, so the points must be in time order before the
  // constructor's own sort.
  std::vector<std::pair<float, float>> sorted = points;
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Keyframe> keys;
  const size_t n = sorted.size();
  auto slope = [&](size_t a, size_t b) {
    float dt = sorted[b].first - sorted[a].first;
    // Two points at one time would divide by zero; a slope of 0 stands in.
    return dt > 0 ? (sorted[b].second - sorted[a].second) / dt : 0.0f;
  };
  for (size_t i = 0; i < n; ++i) {
    Keyframe k{sorted[i].first, sorted[i].second, 0, 0};
    switch (mode) {
      case Interpolation::Constant:
        k.inTangent = k.outTangent = std::numeric_limits<float>::infinity();
        break;
      case Interpolation::Linear:
        k.inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
        k.outTangent = i + 1 < n ? slope(i, i + 1) : 0.0f;
        break;
      case Interpolation::Smooth:
        if (i > 0 && i + 1 < n) k.inTangent = k.outTangent = (slope(i - 1, i) + slope(i, i + 1)) / 2;
        break;
    }
    keys.push_back(k);
  }
  return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  return FromPoints({{timeStart, valueStart}, {timeEnd, valueEnd}}, Interpolation::Linear);
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return FromPoints({{timeStart, value}, {timeEnd, value}}, Interpolation::Constant);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The last key at or before `time`; keys_ has at least two entries here.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  // Must come before the cubic, where an infinite tangent times 0 would give NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  float t = (time - a.time) / dt;
  float t2 = t * t, t3 = t2 * t;
  // Tangents are slopes per unit of time while t runs from 0 to 1, hence the factor dt. Points (0,
  // 0) and (2, 4) joined linearly have slope 2, and time 0.5 gives t = 0.25 and 0.5625 + 0.625 -
  // 0.1875 = 1.
  float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
