/*
 * Starts clips on a legacy animation and turns the end event planted in each into a callback and
 * an end action. Immediate starts meet in StartClip, and delayed ones reach it through StartLater,
 * which keeps one pending call at a time. The event comes back through OnAnimationEvent to OnEnd,
 * which runs the stored callback. A sequence is a chain of such starts, each clip's callback
 * starting the next. Callers may destroy the listener from a callback, so weak references guard
 * what follows.
 */
#include "ui/anim/AnimationEndListener.h"

#include "foundation/engine/AnimationExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "ui/anim/AnimationEventForwarder.h"
#include "ui/anim/ComponentDelay.h"

namespace Korvi {

namespace {
constexpr float kCrossFadeSeconds = 0.3f;
constexpr const char* kEndFunction = "OnEnd";
}  // namespace

// Measures the animation's default clip, not the one in lastPlayedClip.
float AnimationEndListener::duration() const {
  engine::Animation* a = anim.get();
  return a && a->clip() ? a->clip()->length : 0.0f;
}

bool AnimationEndListener::isPlaying() const {
  engine::Animation* a = anim.get();
  return a && gameObject()->activeSelf() && a->isPlaying();
}

std::string AnimationEndListener::DefaultName() const {
  engine::Animation* a = anim.get();
  return a && a->clip() ? a->clip()->name : std::string();
}

void AnimationEndListener::Play(Action onEnd) { Play(DefaultName(), std::move(onEnd)); }
// Without a speed the state keeps the one it has, perhaps set by an earlier start.
void AnimationEndListener::Play(const std::string& name, Action onEnd) {
  StartClip(name, std::move(onEnd), std::nullopt, false);
}
void AnimationEndListener::Play(Action onEnd, float speed) { Play(DefaultName(), std::move(onEnd), speed); }
void AnimationEndListener::Play(const std::string& name, Action onEnd, float speed) {
  StartClip(name, std::move(onEnd), speed, false);
}
// The default clip's name is looked up now, not when the delay is over.
void AnimationEndListener::Play(float delay, Action onEnd, float speed) {
  Play(delay, DefaultName(), std::move(onEnd), speed);
}
void AnimationEndListener::Play(float delay, const std::string& name, Action onEnd, float speed) {
  StartLater(delay, name, std::move(onEnd), speed, false);
}

void AnimationEndListener::Cross(Action onEnd) { Cross(DefaultName(), std::move(onEnd)); }
void AnimationEndListener::Cross(const std::string& name, Action onEnd) {
  StartClip(name, std::move(onEnd), std::nullopt, true);
}
void AnimationEndListener::Cross(Action onEnd, float speed) { Cross(DefaultName(), std::move(onEnd), speed); }
void AnimationEndListener::Cross(const std::string& name, Action onEnd, float speed) {
  StartClip(name, std::move(onEnd), speed, true);
}
void AnimationEndListener::Cross(float delay, Action onEnd, float speed) {
  Cross(delay, DefaultName(), std::move(onEnd), speed);
}
void AnimationEndListener::Cross(float delay, const std::string& name, Action onEnd, float speed) {
  StartLater(delay, name, std::move(onEnd), speed, true);
}

// A new delayed start replaces the pending one, so two never wait together.
void AnimationEndListener::StartLater(float delay, const std::string& name, Action onEnd, float speed, bool cross) {
  CancelDelay();
  if (delay <= 0) {
    StartClip(name, std::move(onEnd), speed, cross);
    return;
  }
  // The callback travels inside the delayed call and reaches the onEnd member only when the clip
  // starts. Until then, a clip still playing ends with its own callback.
  delayCall = DelayCallOn(this, delay, [name, onEnd = std::move(onEnd), speed, cross](AnimationEndListener& self) {
    self.StartClip(name, onEnd, speed, cross);
  });
}

// With no animation nothing changes beyond the cancelled delay. With an unknown clip name the
// object has already been activated, but nothing starts and the callback passed in is dropped.
void AnimationEndListener::StartClip(const std::string& name, Action onEnd, std::optional<float> speed, bool cross) {
  CancelDelay();
  engine::Animation* a = anim.get();
  if (!a) return;
  ActivateSelf();
  engine::AnimationState* state = a->GetState(name);
  if (!state) {
    engine::Log::Error("[AnimationEndListener] no clip '" + name + "' on " + a->gameObject()->name());
    return;
  }
  AddEndEventTo(*state, std::move(onEnd));
  // A state stopped halfway would otherwise go on from there.
  state->time = 0;
  if (speed) state->speed = *speed;
  if (cross)
    a->CrossFade(name, kCrossFadeSeconds);
  else
    a->Play(name);
  // Kept for later: Resume reads isCrossFade to start the clip in the same way.
  lastPlayedClip = name;
  isCrossFade = cross;
}

void AnimationEndListener::AddEndEventTo(engine::AnimationState& state, Action onEnd) {
  engine::AnimationClip* own = ownClips_.Own(*anim, state);
  if (!own) return;
  // Clears the end left by an earlier start of this clip, so a replay carries one end event and
  // not two.
  own->ClearEvents();
  if (!onEnd && onEndAction == ActionPreset::None) return;
  AnimationEventForwarder::Connect(*anim->gameObject(), *this);
  engine::AnimationEvent end;
  // The event sits at the very end, at 1.5 for a clip of 1.5 seconds.
  end.time = own->length;
  end.functionName = kEndFunction;
  own->AddEvent(end);
  if (onEnd) this->onEnd = std::move(onEnd);
}

void AnimationEndListener::OnAnimationEvent(const engine::AnimationEvent& event, engine::AnimationState& state) {
  // Only the end planted on this listener's own copy counts; an "OnEnd" that
  // another clip carries, or another listener planted, is not ours.
  if (event.functionName == kEndFunction && ownClips_.Owns(state.clip.get())) OnEnd();
}

// The callback is moved out and the member cleared before it runs, so a callback that starts
// another clip can store a new one without losing it. It may also destroy the listener, hence the
// weak check before any member is touched again. The end action is read afterwards, so a change
// made by the callback counts.
void AnimationEndListener::OnEnd() {
  Action callback = std::move(onEnd);
  onEnd = nullptr;
  engine::Ref<AnimationEndListener> self(this);
  if (callback) callback();
  if (!self) return;
  engine::GameObject* go = gameObject();
  switch (onEndAction) {
    case ActionPreset::Destroy:
      engine::Object::Destroy(go);
      break;
    case ActionPreset::Deactivate:
      if (go->activeSelf()) go->SetActive(false);
      break;
    case ActionPreset::None:
      break;
  }
}

void AnimationEndListener::PlaySequence(const std::vector<std::string>& names, Action onEnd, float speed) {
  PlaySequence(0, names, std::move(onEnd), speed);
}

// Replaces the names left from a running sequence. An empty list calls onEnd at once, whatever the
// delay.
void AnimationEndListener::PlaySequence(float delay, const std::vector<std::string>& names, Action onEnd, float speed) {
  sequence = names;
  SequenceStep(true, delay, std::move(onEnd), speed);
}

// Takes the first name off the list and plays it with a callback that makes the next step. For
// "a", "b": the first call plays a, a's end plays b, and b's end finds the list empty and calls
// onEnd.
void AnimationEndListener::SequenceStep(bool first, float delay, Action onEnd, float speed) {
  if (!sequence || sequence->empty()) {
    // Reset before the callback, which may start a sequence of its own.
    sequence.reset();
    if (onEnd) onEnd();
    return;
  }
  std::string name = sequence->front();
  sequence->erase(sequence->begin());
  // The step can outlive the listener, so it holds a weak reference and does nothing once the
  // listener is gone.
  Action step = [self = engine::Ref<AnimationEndListener>(this), onEnd, speed] {
    if (AnimationEndListener* l = self.get()) l->SequenceStep(false, 0, onEnd, speed);
  };
  if (first)
    Play(delay, name, std::move(step), speed);
  else
    Play(name, std::move(step), speed);
}

void AnimationEndListener::Resume(float progress, Action onEnd, float speed) {
  Resume(progress, DefaultName(), std::move(onEnd), speed);
}

// Differs from StartClip in the start position, the required speed and the kept start mode:
// progress 0.25 of a 2 second clip goes on at 0.5 seconds.
void AnimationEndListener::Resume(float progress, const std::string& name, Action onEnd, float speed) {
  CancelDelay();
  ActivateSelf();
  engine::AnimationState* state = anim->GetState(name);  // a missing animation throws, as callers must not do that
  if (!state) {
    engine::Log::Error("[AnimationEndListener] no clip '" + name + "' on " + anim->gameObject()->name());
    return;
  }
  AddEndEventTo(*state, std::move(onEnd));
  state->SetNormalizedTime(progress);
  state->speed = speed;
  if (isCrossFade)
    anim->CrossFade(name, kCrossFadeSeconds);
  else
    anim->Play(name);
  lastPlayedClip = name;
}

// The planted ends and the callback go before the animation is touched, so posing the end cannot
// set off this listener's end. They are dropped even when the animation itself is gone.
void AnimationEndListener::Stop(bool forceEnd) {
  CancelDelay();
  sequence.reset();
  // Only this listener's own planted ends go; the shared `clip` keeps whatever
  // other players of it have planted.
  ownClips_.ClearEvents();
  onEnd = nullptr;
  engine::Animation* a = anim.get();
  if (!a) return;
  if (forceEnd)
    AnimationExtension::Finish(a);
  else
    a->Stop();
}

// Lets go of the pending start, the callback with whatever it captured, and the references to the
// clip and the animation.
void AnimationEndListener::OnDestroy() {
  CancelDelay();
  sequence.reset();
  ownClips_.Restore();
  onEnd = nullptr;
  clip.reset();
  anim.reset();
  lastPlayedClip.clear();
}

void AnimationEndListener::CancelDelay() { CancelTask(delayCall); }

// Looks at this object's own flag only; an inactive parent is left as it is.
void AnimationEndListener::ActivateSelf() {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

float AnimationEndListenerExtension::GetProgress(const AnimationEndListener* listener) {
  return AnimationExtension::GetProgress(listener->anim.get());
}

float AnimationEndListenerExtension::GetProgress(const AnimationEndListener* listener, const std::string& name) {
  return AnimationExtension::GetProgress(listener->anim.get(), name);
}

// The name comes from the listener's `clip` field, while Play without a name uses the animation's
// default clip.
void AnimationEndListenerExtension::SetSpeed(AnimationEndListener* listener, float speed) {
  if (listener->clip) AnimationExtension::SetSpeed(listener->anim.get(), listener->clip->name, speed);
}

void AnimationEndListenerExtension::SetSpeed(AnimationEndListener* listener, const std::string& name, float speed) {
  AnimationExtension::SetSpeed(listener->anim.get(), name, speed);
}

}  // namespace Korvi
