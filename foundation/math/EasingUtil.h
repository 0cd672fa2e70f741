#pragma once
// Easing curves in the (t, b, c, d) form: elapsed time, start value, change,
// duration. Each gives b at t = 0 and b + c at t = d except where noted;
// nothing is clamped, so t outside [0, d] extrapolates and d = 0 divides by zero.
// The sine-based curves read SinLookup, so its 0.01-degree resolution shows.

#include "platform/engine/Math.h"

namespace Korvi {

class EasingUtil {
 public:
  static constexpr float PI_HALF = 1.5707964f;

  static float Linear(float t, float b, float c, float d);

  static float SineIn(float t, float b, float c, float d);
  static float SineOut(float t, float b, float c, float d);
  static float SineInOut(float t, float b, float c, float d);
  static float SineOutIn(float t, float b, float c, float d);

  static float QuadIn(float t, float b, float c, float d);
  static float QuadOut(float t, float b, float c, float d);
  static float QuadInOut(float t, float b, float c, float d);
  static float QuadOutIn(float t, float b, float c, float d);

  static float CubicIn(float t, float b, float c, float d);
  static float CubicOut(float t, float b, float c, float d);
  static float CubicInOut(float t, float b, float c, float d);
  static float CubicOutIn(float t, float b, float c, float d);

  static float QuartIn(float t, float b, float c, float d);
  static float QuartOut(float t, float b, float c, float d);
  static float QuartInOut(float t, float b, float c, float d);
  static float QuartOutIn(float t, float b, float c, float d);

  static float QuintIn(float t, float b, float c, float d);
  static float QuintOut(float t, float b, float c, float d);
  static float QuintInOut(float t, float b, float c, float d);
  static float QuintOutIn(float t, float b, float c, float d);

  /// No special cases at the ends: ExpoIn(0) is b + c / 1024.
  static float ExpoIn(float t, float b, float c, float d);
  static float ExpoOut(float t, float b, float c, float d);
  static float ExpoInOut(float t, float b, float c, float d);
  static float ExpoOutIn(float t, float b, float c, float d);

  static float CircIn(float t, float b, float c, float d);
  static float CircOut(float t, float b, float c, float d);
  static float CircInOut(float t, float b, float c, float d);
  static float CircOutIn(float t, float b, float c, float d);

  static float BackIn(float t, float b, float c, float d);
  static float BackOut(float t, float b, float c, float d);
  static float BackInOut(float t, float b, float c, float d);
  static float BackOutIn(float t, float b, float c, float d);

  static float BounceIn(float t, float b, float c, float d);
  static float BounceOut(float t, float b, float c, float d);
  static float BounceInOut(float t, float b, float c, float d);
  static float BounceOutIn(float t, float b, float c, float d);

  /// Exactly b + c at the end; no special case at t = 0.
  static float ElasticIn(float t, float b, float c, float d);
  static float ElasticOut(float t, float b, float c, float d);
  static float ElasticInOut(float t, float b, float c, float d);
  static float ElasticOutIn(float t, float b, float c, float d);

  /// A decaying oscillation around 1 (b is not used); 1 at both ends.
  static float Punch(float t, float b, float c, float d);

  static engine::Vector3 Bezier2(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 c1, float t);
  static engine::Vector3 Bezier3(engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 c1, engine::Vector3 c2,
                                 float t);

  /// 1 - (1 - k)^steps with k = clamp01(strength / 1000) and steps the frame
  /// time in whole milliseconds; one loop step per millisecond.
  static float SpringLerp(float strength, float deltaTime);
  static float SpringLerp(float from, float to, float strength, float deltaTime);
  static engine::Vector3 SpringLerp(engine::Vector3 from, engine::Vector3 to, float strength, float deltaTime);
  static engine::Quaternion SpringLerp(engine::Quaternion from, engine::Quaternion to, float strength,
                                       float deltaTime);
};

}  // namespace Korvi
