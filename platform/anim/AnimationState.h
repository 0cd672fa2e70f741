#pragma once
// One named clip slot of an animation component: where the clip is, how fast
// it runs, how much it counts in the blend, and whether it plays.

#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"

namespace engine {

class AnimationState {
 public:
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  /// Seconds since the clip's start. Not wrapped: a looping clip's time keeps
  /// growing (normalizedTime > 1 after the first loop), as in the engine.
  double time = 0;
  float speed = 1;
  float weight = 0;
  /// Playing. Stopping rewinds the time to 0.
  bool enabled = false;
  /// Default takes the clip's own mode.
  WrapMode wrapMode = WrapMode::Default;
  int layer = 0;

  float length() const { return clip ? clip->length : 0.0f; }
  double normalizedTime() const { return length() > 0 ? time / length() : 0.0; }
  void SetNormalizedTime(double value) { time = value * length(); }
  /// The wrap mode in force: the state's, else the clip's, else Once.
  WrapMode effectiveWrapMode() const {
    WrapMode mode = wrapMode != WrapMode::Default ? wrapMode : (clip ? clip->wrapMode : WrapMode::Default);
    return mode == WrapMode::Default ? WrapMode::Once : mode;
  }

 private:
  friend class AnimationPlayback;
  float fadeTarget_ = 0;
  float fadeRate_ = 0;  // weight per second; 0 when not fading
  bool stopWhenFaded_ = false;
  bool fresh_ = false;       // started and not yet stepped: events at its start time fire
  bool reachedEnd_ = false;  // a once-clip that ran out this step
};

}  // namespace engine
