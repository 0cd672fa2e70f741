#pragma once
// Frame time, as the game reads it. Values are fixed for the whole frame
// (taken when it starts), except realtimeSinceStartup, which reads the clock.

namespace engine {

class Clock;

class Time {
 public:
  /// Scaled seconds the last frame took (unscaledDeltaTime * timeScale).
  static float deltaTime() { return deltaTime_; }
  /// Real seconds between the start of the last frame and this one, capped at maximumDeltaTime.
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  /// Scaled seconds since start-up, at the start of this frame.
  static float time() { return static_cast<float>(time_); }
  static double timeAsDouble() { return time_; }
  static float unscaledTime() { return static_cast<float>(unscaledTime_); }
  static double unscaledTimeAsDouble() { return unscaledTime_; }
  /// 1 by default; 0 stops scaled time. Negative values are refused (kept at 0).
  static float timeScale() { return timeScale_; }
  static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  /// Frames started since start-up (1 during the first frame).
  static long frameCount() { return frameCount_; }
  /// Seconds since start-up on the engine's clock, read now.
  static float realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
  static double realtimeSinceStartupAsDouble();
  /// The cap on one frame's delta (a third of a second), so a stall does not
  /// turn into one huge step.
  static float maximumDeltaTime() { return maximumDeltaTime_; }
  static void SetMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds > 0 ? seconds : maximumDeltaTime_; }

 private:
  friend class PlayerLoop;
  static void Reset(const Clock* clock);
  static void BeginFrame();

  static inline const Clock* clock_ = nullptr;
  static inline double startedAt_ = 0;
  static inline double lastFrameAt_ = 0;
  static inline float deltaTime_ = 0;
  static inline float unscaledDeltaTime_ = 0;
  static inline double time_ = 0;
  static inline double unscaledTime_ = 0;
  static inline float timeScale_ = 1;
  static inline long frameCount_ = 0;
  static inline float maximumDeltaTime_ = 1.0f / 3.0f;
};

}  // namespace engine
