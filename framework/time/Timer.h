#pragma once
// Plain timers that their owner advances by hand once per frame with the
// frame's elapsed seconds (scaled or real, as the owner chooses). A timer
// fires only once its accumulated time is strictly past its delay.

namespace Korvi {

class TimerBase {
 public:
  explicit TimerBase(float delay) : delay(delay) {}
  virtual ~TimerBase() = default;

  /// Zero every accumulated time and clear isOver and isPause.
  virtual void Reset() = 0;
  /// Adds the frame's seconds; true when the timer fires in this frame.
  virtual bool Tick(float deltaTime) = 0;

  void Pause() { isPause = true; }
  void Resume() { isPause = false; }
  void Kill() { isOver = true; }
  /// What is left of the initial delay (not of a repeat interval or window); 0 once over.
  float remain() const {
    if (isOver) return 0;
    float r = delay - delayTimer;
    return r < 0 ? 0 : r;
  }

  float delay;
  float delayTimer = 0;
  bool isOver = false;
  bool isPause = false;

 protected:
  /// Shared first half of Tick: false while stopped, paused or inside the delay.
  bool PastDelay(float deltaTime) {
    if (isOver || isPause) return false;
    delayTimer += deltaTime;
    return delayTimer > delay;
  }
  void ResetBase() {
    delayTimer = 0;
    isOver = false;
    isPause = false;
  }
};

/// Fires once, then is over.
class OnceTimer : public TimerBase {
 public:
  using TimerBase::TimerBase;
  void Reset() override { ResetBase(); }
  bool Tick(float deltaTime) override {
    if (!PastDelay(deltaTime)) return false;
    isOver = true;
    return true;
  }
};

/// Fires on every update after the delay.
class ForeverTimer : public TimerBase {
 public:
  using TimerBase::TimerBase;
  void Reset() override { ResetBase(); }
  bool Tick(float deltaTime) override { return PastDelay(deltaTime); }
};

/// Fires each time more than `repeat` seconds gathered after the delay; the
/// overshoot of a firing is dropped, not carried into the next interval.
class RepeatTimer : public TimerBase {
 public:
  RepeatTimer(float delay, float repeat) : TimerBase(delay), repeat(repeat) {}
  void Reset() override {
    ResetBase();
    repeatTimer = 0;
  }
  bool Tick(float deltaTime) override {
    if (!PastDelay(deltaTime)) return false;
    repeatTimer += deltaTime;
    if (repeatTimer <= repeat) return false;
    repeatTimer = 0;
    return true;
  }
  float repeat;
  float repeatTimer = 0;
};

/// Fires on every update of a window of `duration` seconds after the delay.
class DurationTimer : public TimerBase {
 public:
  DurationTimer(float delay, float duration) : TimerBase(delay), duration(duration) {}
  void Reset() override {
    ResetBase();
    durationTimer = 0;
  }
  bool Tick(float deltaTime) override {
    if (!PastDelay(deltaTime)) return false;
    durationTimer += deltaTime;
    if (durationTimer > duration) {
      isOver = true;
      return false;
    }
    return true;
  }
  float duration;
  float durationTimer = 0;
};

}  // namespace Korvi
