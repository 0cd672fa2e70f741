#pragma once
// The engine's time scale as a tween, delayed calls in unscaled time, and the
// easing codes (small integers kept in scenes and data) of the tween library.

#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Korvi {

class TweenerUtil {
 public:
  /// Tweens the engine's time scale from its current value to `timeScale`. The tween runs on
  /// unscaled time: on scaled time a tween towards 0 would slow itself and never end.
  static engine::TweenPtr TweenTimeScale(float timeScale, float duration);
  /// Runs the callback after `delay` seconds of unscaled time.
  static engine::TweenPtr DelayedCall(float delay, std::function<void()> callback);
  static engine::TweenPtr DelayCall(float delay, std::function<void()> callback) {
    return DelayedCall(delay, std::move(callback));
  }
  /// The code of a curve; unset, linear, the flash curves and custom curves give 0.
  static int ConvertEaseType(engine::Ease ease);
  /// The curve of a code; a code of 0 or less, or above 30, gives linear.
  static engine::Ease ConvertEaseType(int easeType);
};

}  // namespace Korvi
