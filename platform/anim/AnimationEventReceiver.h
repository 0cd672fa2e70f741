#pragma once
// Components that take clip events. The engine calls an event's function by
// name on the animated object; here a component that wants them derives from
// this interface and checks the name itself. Every such component on the
// animated game object gets every event, in component order.

#include "platform/anim/AnimationClip.h"

namespace engine {

class AnimationState;

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event, AnimationState& state) = 0;
};

}  // namespace engine
