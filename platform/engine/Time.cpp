/*
 * Samples the engine clock once a frame and derives the scaled and unscaled times from that one
 * reading.
 */
#include "platform/engine/Time.h"

#include <algorithm>

#include "platform/engine/Clock.h"

namespace engine {

double Time::realtimeSinceStartupAsDouble() { return clock_ ? clock_->Now() - startedAt_ : 0.0; }

void Time::Reset(const Clock* clock) {
  clock_ = clock;
  startedAt_ = clock ? clock->Now() : 0;
  lastFrameAt_ = startedAt_;
  deltaTime_ = unscaledDeltaTime_ = 0;
  time_ = unscaledTime_ = 0;
  timeScale_ = 1;
  frameCount_ = 0;
  maximumDeltaTime_ = 1.0f / 3.0f;
}

void Time::BeginFrame() {
  double now = clock_ ? clock_->Now() : lastFrameAt_;
  // With scale 0.5, a 2 s stall gives dt 1/3 and adds about 0.167 to time_; the excess is dropped,
  // not caught up.
  double dt = std::clamp(now - lastFrameAt_, 0.0, static_cast<double>(maximumDeltaTime_));
  lastFrameAt_ = now;
  ++frameCount_;
  unscaledDeltaTime_ = static_cast<float>(dt);
  deltaTime_ = static_cast<float>(dt * timeScale_);
  unscaledTime_ += dt;
  time_ += dt * timeScale_;
}

}  // namespace engine
