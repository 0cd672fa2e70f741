#pragma once
// AnimatorEndListener: plays a named state of a state-machine animator on
// layer 0 and reports when it has played to its end (normalised time 1),
// holding its last pose. A looping state never ends this way. A clip may also
// carry an "OnEnd" event, which logs and calls the callback at once.
//
// The animator is stopped (speed 0, disabled) before the callback runs, so a
// callback that plays the next state keeps it playing.

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace Korvi {

class AnimatorEndListener : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::Animator> anim;  // weak; set in the scene, next to this listener
  Action onEnd;
  std::string stateName;
  engine::AnimatorStateInfo state;
  std::vector<engine::AnimatorClipInfo> infos;
  bool isPlaying = false;

  void Play(const std::string& name, Action onEnd);
  /// Plays the state named like the first clip of layer 0's current state.
  void Play(Action onEnd);
  void SetSpeed(float speed);
  /// Clears the state and the callback; leaves the animator disabled at speed 0.
  void Stop();
  /// The clip event "OnEnd".
  void OnEnd();

  void Update() override;
  void OnAnimationEvent(const engine::AnimationEvent& event, engine::AnimationState& state) override;
};

}  // namespace Korvi
