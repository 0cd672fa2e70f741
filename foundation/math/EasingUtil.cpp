/*
 * Turns elapsed time into tween values, and also computes Bezier points and gradual smoothing
 * towards a target. Most curves divide t by d, shape that fraction, then scale it by c and add b.
 * The OutIn members pass their family's Out and In curves to one shared template, BounceIn and
 * BounceInOut are built on BounceOut, and the from/to SpringLerp overloads take their weight from
 * the two-argument one. No state is stored here between calls, so they can come in any order.
 */
#include "foundation/math/EasingUtil.h"

#include <cmath>

#include "foundation/math/SinLookup.h"
#include "foundation/runtime/Checked.h"

namespace Korvi {
namespace {

constexpr float kTwoPi = 6.2831855f;
// Sets the overshoot: BackIn dips about 10% of c below b near t / d = 0.42, and BackOut passes b +
// c by as much.
constexpr float kBackS = 1.70158f;

float Pow2(float e) { return std::pow(2.0f, e); }

/// The Out curve over the first half and the In curve over the second.
template <class Out, class In>
float OutIn(float t, float b, float c, float d, Out out, In in) {
  // Doubling t lets each half run a whole curve of duration d over half the change. With QuadOut,
  // b = 0, c = 10 and d = 2, t = 0.5 becomes QuadOut(1, 0, 5, 2) = 3.75.
  if (t < d / 2) return out(t * 2, b, c / 2, d);
  return in(t * 2 - d, b + c / 2, c / 2, d);
}

}  // namespace

float EasingUtil::Linear(float t, float b, float c, float d) { return c * t / d + b; }

float EasingUtil::SineIn(float t, float b, float c, float d) {
  return c - c * SinLookup::CosWithRadian(t / d * PI_HALF) + b;
}
float EasingUtil::SineOut(float t, float b, float c, float d) { return c * SinLookup::SinWithRadian(t / d * PI_HALF) + b; }
float EasingUtil::SineInOut(float t, float b, float c, float d) {
  return -c / 2 * (SinLookup::CosWithRadian(3.1415927f * t / d) - 1) + b;
}
float EasingUtil::SineOutIn(float t, float b, float c, float d) { return OutIn(t, b, c, d, SineOut, SineIn); }

float EasingUtil::QuadIn(float t, float b, float c, float d) {
  float u = t / d;
  return u * (u * c) + b;
}
float EasingUtil::QuadOut(float t, float b, float c, float d) {
  t /= d;
  return -c * t * (t - 2) + b;
}
float EasingUtil::QuadInOut(float t, float b, float c, float d) {
  // The assignment inside the condition rescales t to 0..2 for the lines below as well, so 1 is
  // the midpoint. Both branches give b + c / 2 there, which keeps the curve continuous.
  if ((t /= d / 2) < 1) return c / 2 * t * t + b;
  t -= 1;
  return -c / 2 * (t * (t - 2) - 1) + b;
}
float EasingUtil::QuadOutIn(float t, float b, float c, float d) { return OutIn(t, b, c, d, QuadOut, QuadIn); }

float EasingUtil::CubicIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t + b;
}
float EasingUtil::CubicOut(float t, float b, float c, float d) {
  t = t / d - 1;
  return c * (t * t * t + 1) + b;
}
float EasingUtil::CubicInOut(float t, float b, float c, float d) {
  if ((t /= d / 2) < 1) return c / 2 * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t + 2) + b;
}
float EasingUtil::CubicOutIn(float t, float b, float c, float d) { return OutIn(t, b, c, d, CubicOut, CubicIn); }

float EasingUtil::QuartIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t * t + b;
}
float EasingUtil::QuartOut(float t, float b, float c, float d) {
  t = t / d - 1;
  return -c * (t * t * t * t - 1) + b;
}
float EasingUtil::QuartInOut(float t, float b, float c, float d) {
  if ((t /= d / 2) < 1) return c / 2 * t * t * t * t + b;
  t -= 2;
  return -c / 2 * (t * t * t * t - 2) + b;
}
float EasingUtil::QuartOutIn(float t, float b, float c, float d) { return OutIn(t, b, c, d, QuartOut, QuartIn); }

float EasingUtil::QuintIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * t * t * t + b;
}
float EasingUtil::QuintOut(float t, float b, float c, float d) {
  t = t / d - 1;
  return c * (t * t * t * t * t + 1) + b;
}
float EasingUtil::QuintInOut(float t, float b, float c, float d) {
  if ((t /= d / 2) < 1) return c / 2 * t * t * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t * t * t + 2) + b;
}
float EasingUtil::QuintOutIn(float t, float b, float c, float d) { return OutIn(t, b, c, d, QuintOut, QuintIn); }

float EasingUtil::ExpoIn(float t, float b, float c, float d) { return c * Pow2(10 * (t / d - 1)) + b; }
float EasingUtil::ExpoOut(float t, float b, float c, float d) { return c * (1 - Pow2(-10 * t / d)) + b; }
float EasingUtil::ExpoInOut(float t, float b, float c, float d) {
  // The ends are near misses: t = 0 gives b + c / 2048 and t = d gives b + c - c / 2048.
  if ((t /= d / 2) < 1) return c / 2 * Pow2(10 * (t - 1)) + b;
  return c / 2 * (-Pow2(-10 * (t - 1)) + 2) + b;
}
float EasingUtil::ExpoOutIn(float t, float b, float c, float d) { return OutIn(t, b, c, d, ExpoOut, ExpoIn); }

float EasingUtil::CircIn(float t, float b, float c, float d) {
  t /= d;
  // The root needs t / d within -1..1; past d its argument is negative and the result is NaN.
  return -c * (std::sqrt(1 - t * t) - 1) + b;
}
float EasingUtil::CircOut(float t, float b, float c, float d) {
  t = t / d - 1;
  return c * std::sqrt(1 - t * t) + b;
}
float EasingUtil::CircInOut(float t, float b, float c, float d) {
  if ((t /= d / 2) < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
  t -= 2;
  return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}
float EasingUtil::CircOutIn(float t, float b, float c, float d) { return OutIn(t, b, c, d, CircOut, CircIn); }

float EasingUtil::BackIn(float t, float b, float c, float d) {
  t /= d;
  return c * t * t * ((kBackS + 1) * t - kBackS) + b;
}
float EasingUtil::BackOut(float t, float b, float c, float d) {
  t = t / d - 1;
  return c * (t * t * ((kBackS + 1) * t + kBackS) + 1) + b;
}
float EasingUtil::BackInOut(float t, float b, float c, float d) {
  // Each half covers only c / 2, so the larger factor is what keeps the overshoot near 10% of the
  // whole change.
  float s = kBackS * 1.525f;
  if ((t /= d / 2) < 1) return c / 2 * (t * t * ((s + 1) * t - s)) + b;
  t -= 2;
  return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}
float EasingUtil::BackOutIn(float t, float b, float c, float d) { return OutIn(t, b, c, d, BackOut, BackIn); }

float EasingUtil::BounceOut(float t, float b, float c, float d) {
  t /= d;
  // Four parabolas share the factor 7.5625 = 2.75 * 2.75, so the first reaches exactly 1 at t = 1
  // / 2.75. Each later one is centred by the subtraction and lifted to touch 1 at its edges: the
  // second spans half a unit either side, 0.25 + 0.75 = 1. Changing one constant breaks the joins.
  if (t < 1 / 2.75f) return c * (7.5625f * t * t) + b;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return c * (7.5625f * t * t + 0.75f) + b;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return c * (7.5625f * t * t + 0.9375f) + b;
  }
  t -= 2.625f / 2.75f;
  return c * (7.5625f * t * t + 0.984375f) + b;
}
// Plays BounceOut backwards in time and subtracts it from c. It passes 0 as the start value so
// that b is added only once.
float EasingUtil::BounceIn(float t, float b, float c, float d) { return c - BounceOut(d - t, 0, c, d) + b; }
float EasingUtil::BounceInOut(float t, float b, float c, float d) {
  if (t < d / 2) return BounceIn(t * 2, 0, c, d) * 0.5f + b;
  return BounceOut(t * 2 - d, 0, c, d) * 0.5f + c * 0.5f + b;
}
float EasingUtil::BounceOutIn(float t, float b, float c, float d) { return OutIn(t, b, c, d, BounceOut, BounceIn); }

float EasingUtil::ElasticIn(float t, float b, float c, float d) {
  // The exact comparison returns the end value free of rounding from the sine. Below, p is the
  // oscillation period, 0.3 of the duration, and s is a quarter period, which puts the sine at -1
  // where the envelope is 1.
  if ((t /= d) == 1) return b + c;
  float p = d * 0.3f, s = p / 4;
  t -= 1;
  return -(c * Pow2(10 * t) * std::sin((t * d - s) * kTwoPi / p)) + b;
}
float EasingUtil::ElasticOut(float t, float b, float c, float d) {
  if ((t /= d) == 1) return b + c;
  float p = d * 0.3f, s = p / 4;
  return c * Pow2(-10 * t) * std::sin((t * d - s) * kTwoPi / p) + c + b;
}
float EasingUtil::ElasticInOut(float t, float b, float c, float d) {
  if ((t /= d / 2) == 2) return b + c;
  // t counts half durations here but is multiplied by the full d, so one oscillation takes 0.225
  // of the real duration.
  float p = d * 0.45000002f, s = p / 4;
  if (t < 1) {
    t -= 1;
    return -0.5f * (c * Pow2(10 * t) * std::sin((t * d - s) * kTwoPi / p)) + b;
  }
  t -= 1;
  return c * Pow2(-10 * t) * std::sin((t * d - s) * kTwoPi / p) * 0.5f + c + b;
}
float EasingUtil::ElasticOutIn(float t, float b, float c, float d) { return OutIn(t, b, c, d, ElasticOut, ElasticIn); }

float EasingUtil::Punch(float t, float b, float c, float d) {
  float u = t / d;
  // Without this test the end would keep a residue of about 0.00085 * c, because the sine is not
  // zero at u = 1.
  if (u == 0 || u == 1) return 1;
  return 1 + c * Pow2(-10 * u) * SinLookup::SinWithRadian(u * kTwoPi / 0.3f);
}

engine::Vector3 EasingUtil::Bezier2(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 c1, float t) {
  float u = 1 - t;
  return p1 * (u * u) + c1 * (2 * t * u) + p2 * (t * t);
}

engine::Vector3 EasingUtil::Bezier3(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 c1, engine::Vector3 c2,
                                    float t) {
  return p1 + ((c1 - p1) * 3 + ((p1 - c1 * 2 + c2) * 3 + (p2 - p1 + (c1 - c2) * 3) * t) * t) * t;
}

float EasingUtil::SpringLerp(float strength, float deltaTime) {
  int steps = RoundToInt32(static_cast<double>(deltaTime * 1000.0f));
  // Each step closes the fraction k of the remaining gap, so v stays within 0..1 and cannot
  // overshoot. Strength 10 over 0.016 s gives k = 0.01 and 16 steps, about 0.149. Two 8-step calls
  // in a row cover the same share as one of 16, and a step count of zero or less returns 0.
  float k = engine::Mathf::Clamp01(strength * 0.001f);
  float v = 0;
  for (int i = 0; i < steps; i++) v = v + k * (1 - v);
  return v;
}

float EasingUtil::SpringLerp(float from, float to, float strength, float deltaTime) {
  return from + (to - from) * engine::Mathf::Clamp01(SpringLerp(strength, deltaTime));
}

engine::Vector3 EasingUtil::SpringLerp(engine::Vector3 from, engine::Vector3 to, float strength, float deltaTime) {
  return from + (to - from) * engine::Mathf::Clamp01(SpringLerp(strength, deltaTime));
}

engine::Quaternion EasingUtil::SpringLerp(engine::Quaternion from, engine::Quaternion to, float strength,
                                          float deltaTime) {
  return engine::Quaternion::Slerp(from, to, SpringLerp(strength, deltaTime));
}

}  // namespace Korvi
