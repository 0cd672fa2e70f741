#pragma once
// Turns a vibration style into one call of the platform's haptics package.
// A desktop has no vibrator: the platform side records the call (install a
// real one with SetHaptics where there is one).

#include <functional>

namespace Korvi {

enum class VibrationStyle : int {
  DEFAULT = 0,
  VIBRATE = 1,
  LIGHT = 2,
  MEDIUM = 3,
  HEAVY = 4,
  SELECTION = 5,
  SUCCESS = 6,
  WARNING = 7,
  FAILURE = 8,
};

class VibrationControl {
 public:
  static inline bool enabled = true;

  /// When enabled, makes the haptic of the style; any value outside the nine styles makes DEFAULT.
  static void Vibrate(VibrationStyle style, bool showLog = false);
  /// Stops running vibrations.
  static void Cancel();

  /// The platform's haptics: play one style, cancel. Null restores the recording stand-in.
  static void SetHaptics(std::function<void(VibrationStyle)> play, std::function<void()> cancel = nullptr);
  /// How many haptics the recording stand-in has played since start-up.
  static int recordedCount();
};

}  // namespace Korvi
