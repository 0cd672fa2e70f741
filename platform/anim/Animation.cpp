/*
 * Connects clip playback to the frame loop and to the object's components. OnEnable registers Step
 * with the frame stepper and OnDisable removes it. Step hands the playback a target for this
 * object to pose, and gets each event back through a callback that leads to FireEvent.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/AnimatedColor.h"
#include "platform/anim/FrameStepper.h"
#include "platform/anim/SceneAnimationTarget.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {

void Animation::SetColorAccess(AnimatedColorAccess access) {
  // getColor alone decides: without it both default functions are installed, even when setColor is
  // given.
  SceneAnimationTarget::colorAccess() =
      access.getColor ? std::move(access) : AnimatedColorAccess{animated_color::Get, animated_color::Set};
}

AnimationState* Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
  if (!clip) return nullptr;
  std::string stateName = name.empty() ? clip->name : name;
  return playback_.AddClip(std::move(clip), stateName);
}

AnimationState* Animation::AddClipResource(const std::string& name) {
  auto clip = AnimationClip::Load("Anim/" + name);
  if (!clip) return nullptr;
  return AddClip(clip, name);
}

void Animation::OnEnable() {
  FrameStepper::Add(this, [this] { Step(Time::deltaTime()); });
  AutoPlay();
}

// Templates add the component first and give it its clips after, so the
// first start is the latest moment to begin on its own.
void Animation::Start() { AutoPlay(); }

void Animation::AutoPlay() {
  // The flag is never cleared, so enabling the component again does not restart the clip. Without
  // a clip it stays unset, which lets Start try again.
  if (!playAutomatically || autoPlayed_ || !clip()) return;
  autoPlayed_ = true;
  Play();
}

void Animation::OnDisable() { FrameStepper::Remove(this); }

void Animation::Step(float seconds) {
  Ref<Animation> self(this);  // an event handler may destroy the object
  SceneAnimationTarget target(*gameObject());
  playback_.Step(seconds, target, [&](const AnimationEvent& e, AnimationState& s) {
    // Once a handler has destroyed this component, the remaining events of the step are dropped.
    if (self) FireEvent(e, s);
  });
}

void Animation::FireEvent(const AnimationEvent& event, AnimationState& state) {
  Ref<Animation> self(this);
  // Collected as Refs before any handler runs, because a handler may destroy components further
  // down the list; those then read as null and are skipped.
  std::vector<Ref<Component>> components;
  for (Component* c : gameObject()->GetComponents<Component>()) components.emplace_back(c);
  for (const Ref<Component>& c : components) {
    if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c.get())) {
      receiver->OnAnimationEvent(event, state);
      if (!self) return;
    }
  }
  if (onEvent) onEvent(event, state);
}

void Animation::Sample() {
  SceneAnimationTarget target(*gameObject());
  playback_.Sample(target);
}

void Animation::SampleClip(const AnimationClip& clip, GameObject& go, float time) {
  SceneAnimationTarget target(go);
  AnimationPlayback::SampleClip(clip, time, target);
}

}  // namespace engine
