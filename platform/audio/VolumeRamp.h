#pragma once
// A linear volume change over a fixed time, stepped by the caller's clock.
// Fades are done with these rather than with the mixer's own fades so that
// every volume the player hears is known, frame by frame, to the game and to
// its tests.

#include <algorithm>

namespace engine {

class VolumeRamp {
 public:
  explicit VolumeRamp(float value = 1.0f) : from_(value), to_(value), value_(value) {}

  /// Moves from the current value to `target` over `seconds` (0 or less: at once).
  void Start(float target, float seconds) {
    from_ = value_;
    to_ = target;
    duration_ = seconds;
    elapsed_ = 0;
    if (seconds <= 0) value_ = target;
  }
  void Set(float value) { Start(value, 0); }

  void Step(float seconds) {
    if (!running()) return;
    elapsed_ = std::min(duration_, elapsed_ + std::max(0.0f, seconds));
    value_ = elapsed_ >= duration_ ? to_ : from_ + (to_ - from_) * (elapsed_ / duration_);
  }

  float value() const { return value_; }
  float target() const { return to_; }
  bool running() const { return value_ != to_; }

 private:
  float from_, to_, value_;
  float duration_ = 0, elapsed_ = 0;
};

}  // namespace engine
