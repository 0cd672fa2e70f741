#pragma once
// The standard easing curves, in the library's own order: linear, then sine,
// quad, cubic, quart, quint, expo, circ, elastic, back and bounce, each as in,
// out and in-out, then the flash curves and a custom curve.

#include <functional>

namespace engine {

enum class Ease {
  Unset,
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
  INTERNAL_Custom,
};

/// The eased value of t in [0, 1]: 0 at 0 and 1 at 1 (elastic and back overshoot in between).
/// Unset and Custom read as linear; the flash curves as linear too (they are not used here).
float EvaluateEase(Ease ease, float t, float overshoot = 1.70158f, float period = 0.0f);

/// The bounce-out curve on [0, 1] (four parabolic arcs, 1 at 1), without the clamping of
/// EvaluateEase; the widget toolkit's tweener eases with the same curve.
float BounceOut(float t);

/// A custom curve: any function of t in [0, 1].
using EaseFunction = std::function<float(float)>;

}  // namespace engine
