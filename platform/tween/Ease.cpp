/*
 * Maps linear progress to eased progress with closed formulas. EvaluateEase pins both ends and
 * picks the curve; the elastic and bounce families share one helper each, and their out and in-out
 * forms are made by mirroring or halving it. Overshoot matters only to the back curves and period
 * only to the elastic ones.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace engine {

// 7.5625 is 2.75 squared, so each arc but the last ends at 1 where the next begins. The first
// reaches 1 at t = 1/2.75; the second is centred on 1.5/2.75, dips to 0.75 and is back at 0.25 +
// 0.75 = 1 at t = 2/2.75.
float BounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

namespace {

float ElasticIn(float t, float period) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  float p = period > 0 ? period : 0.3f;
  // A quarter period of shift makes the sine -1 at u = 0, so the negated product meets 1 exactly
  // at the end. The power of two grows the swing from about 1/1024 to 1.
  float s = p / 4;
  float u = t - 1;
  return -std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * Mathf::PI) / p);
}
}  // namespace

float EvaluateEase(Ease ease, float t, float overshoot, float period) {
  // The ends are returned exactly because some formulas miss them: InExpo would give 2^-10, about
  // 0.001, at t = 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float s = overshoot;
  switch (ease) {
    case Ease::InSine:
      return 1 - std::cos(t * Mathf::PI / 2);
    case Ease::OutSine:
      return std::sin(t * Mathf::PI / 2);
    case Ease::InOutSine:
      return -0.5f * (std::cos(Mathf::PI * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic:
      // In-out curves squeeze the in shape into the first half and its mirror into the second;
      // both halves must give 0.5 at t = 0.5, here 4 * 0.125 and 1 - 4 * 0.125.
      return t < 0.5f ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1);
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      float u = t - 1;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      float u = t - 1;
      return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = t - 1;
      return 1 + u * u * u * u * u;
    }
    case Ease::InOutQuint: {
      float u = t - 1;
      return t < 0.5f ? 16 * t * t * t * t * t : 1 + 16 * u * u * u * u * u;
    }
    case Ease::InExpo:
      return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
      float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t)) : 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
    case Ease::InElastic:
      return ElasticIn(t, period);
    case Ease::OutElastic:
      return 1 - ElasticIn(1 - t, period);
    case Ease::InOutElastic:
      // Without a given period the in-out form uses 0.45, not the 0.3 that ElasticIn would fall
      // back to.
      return t < 0.5f ? 0.5f * ElasticIn(2 * t, period > 0 ? period : 0.45f)
                      : 1 - 0.5f * ElasticIn(2 - 2 * t, period > 0 ? period : 0.45f);
    case Ease::InBack:
      // Negative while t < s / (s + 1), about 0.63 for the default overshoot: at t = 0.5 it gives
      // 0.25 * (1.351 - 1.702), about -0.088.
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      float k = s * 1.525f;
      if (t < 0.5f) {
        float u = 2 * t;
        return 0.5f * (u * u * ((k + 1) * u - k));
      }
      float u = 2 * t - 2;
      return 0.5f * (u * u * ((k + 1) * u + k) + 2);
    }
    case Ease::InBounce:
      return 1 - BounceOut(1 - t);
    case Ease::OutBounce:
      return BounceOut(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1 - BounceOut(1 - 2 * t)) : 0.5f * BounceOut(2 * t - 1) + 0.5f;
    default:
      return t;
  }
}

}  // namespace engine
