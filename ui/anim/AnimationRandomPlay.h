#pragma once
// AnimationRandomPlay: replays the default clip of a legacy animation again
// and again with a random pause between runs. The clip plays once per run;
// what follows a run's end depends on the wrap mode the clip had when this
// component was first activated: once or loop, the next run after a pause in
// [delayRangeMin, delayRangeMax]; ping-pong, a backward run at once, then a
// pause, then forward again; any other mode, no further run.
//
// The component plants its end event and sets the wrap mode on a copy of the
// clip of its own (OwnClips.h), so other players of the shared clip see
// neither. A backward run ends when it is back at the clip's start: its end
// event sits at time 0, since one at the length, where the run starts, would
// end it at once.

#include <memory>

#include "framework/time/TaskManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "ui/anim/OwnClips.h"

namespace Korvi {

class AnimationRandomPlay : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  engine::Ref<engine::Animation> anim;  // weak; set in the scene, usually next to this component
  /// The clip replayed (its wrap mode decides the cadence); the animation's default clip when unset.
  std::shared_ptr<engine::AnimationClip> clip;
  bool autoStart = true;
  float startDelayRangeMin = 0, startDelayRangeMax = 0;
  float delayRangeMin = 2, delayRangeMax = 5;
  /// The clip's own wrap mode, recorded when first activated (clamp-forever as once).
  engine::WrapMode wrapMode = engine::WrapMode::Default;
  int direction = 1;
  Task delayCall;

  /// A run now, or after a random start delay when a start range is set.
  void Play();
  /// The end of a run; only the animation calls it.
  void OnEnd();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnAnimationEvent(const engine::AnimationEvent& event, engine::AnimationState& state) override;

 private:
  engine::AnimationState* State() const;
  /// Cancels a pending run, plants the end at the length, makes the clip play once; then autoStart.
  void Begin();
  void PlantEnd(float time);
  void PlayDefault();
  void PlayAfter(float seconds);
  void End();

  OwnClips ownClips_;
  bool started_ = false;
};

}  // namespace Korvi
