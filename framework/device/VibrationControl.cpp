/*
 * Passes known styles to the installed haptics, or counts them when none is installed.
 */
#include "framework/device/VibrationControl.h"

namespace Korvi {
namespace {

int recorded = 0;
std::function<void(VibrationStyle)> play;
std::function<void()> cancel;

}  // namespace

void VibrationControl::Vibrate(VibrationStyle style, bool) {
  if (!enabled) return;
  // The enum can hold any int through a cast, so 12 or -1 is played as DEFAULT.
  const int v = static_cast<int>(style);
  const VibrationStyle known = v >= 0 && v <= 8 ? style : VibrationStyle::DEFAULT;
  if (play) {
    play(known);
  } else {
    ++recorded;
  }
}

// Works even while vibration is disabled, so a running one can still be stopped.
void VibrationControl::Cancel() {
  if (cancel) cancel();
}

void VibrationControl::SetHaptics(std::function<void(VibrationStyle)> p, std::function<void()> c) {
  play = std::move(p);
  cancel = std::move(c);
}

int VibrationControl::recordedCount() { return recorded; }

}  // namespace Korvi
