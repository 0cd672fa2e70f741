/*
 * Keeps a clip replaying through a cycle of events: Begin plants an end event on a private copy,
 * Play starts the clip now or through delayCall, and the forwarded event reaches OnEnd, which
 * picks the next step. Awake has to record wrapMode before Begin sets the copy to Once, since
 * OnEnd decides by the recorded mode. PlayAfter cancels delayCall before setting it, so at most
 * one delayed start is pending.
 */
#include "ui/anim/AnimationRandomPlay.h"

#include "foundation/math/MathUtil.h"
#include "ui/anim/AnimationEventForwarder.h"
#include "ui/anim/ComponentDelay.h"

namespace Korvi {

using engine::WrapMode;

namespace {
constexpr const char* kEndFunction = "OnEnd";
}

engine::AnimationState* AnimationRandomPlay::State() const {
  engine::Animation* a = anim.get();
  return a && a->clip() ? a->GetState(a->clip()->name) : nullptr;
}

void AnimationRandomPlay::Awake() {
  if (!clip && anim) clip = anim->clip();
  wrapMode = clip ? clip->wrapMode : WrapMode::Default;
  // OnEnd has no case for clamp-forever and would schedule no further run, so that mode is folded
  // into Once.
  if (wrapMode == WrapMode::ClampForever) wrapMode = WrapMode::Once;
  direction = 1;
}

// The first activation begins at the first frame, every later one when enabled.
void AnimationRandomPlay::Start() {
  started_ = true;
  Begin();
}

void AnimationRandomPlay::OnEnable() {
  // Does nothing until Start has run, so the first activation does not begin twice.
  if (started_) Begin();
}

void AnimationRandomPlay::Begin() {
  CancelTask(delayCall);
  engine::AnimationState* state = State();
  if (!state) return;
  // A run cut short by a disable starts again forward, as a fresh one does.
  direction = 1;
  state->speed = 1;
  PlantEnd(state->length());
  if (engine::AnimationClip* own = ownClips_.Own(*anim, *state)) own->wrapMode = WrapMode::Once;
  if (autoStart) Play();
}

void AnimationRandomPlay::PlantEnd(float time) {
  engine::AnimationState* state = State();
  engine::AnimationClip* own = state ? ownClips_.Own(*anim, *state) : nullptr;
  if (!own) return;
  // Drops the previous end event, and also the events that were copied along from the shared clip.
  own->ClearEvents();
  AnimationEventForwarder::Connect(*anim->gameObject(), *this);
  engine::AnimationEvent end;
  end.time = time;
  end.functionName = kEndFunction;
  own->AddEvent(end);
}

void AnimationRandomPlay::Play() {
  if (startDelayRangeMin > 0 || startDelayRangeMax > 0)
    PlayAfter(MathUtil::RandomRangeFloat(startDelayRangeMin, startDelayRangeMax));
  else
    PlayDefault();
}

void AnimationRandomPlay::PlayDefault() {
  if (engine::Animation* a = anim.get()) a->Play();
}

void AnimationRandomPlay::PlayAfter(float seconds) {
  CancelTask(delayCall);
  delayCall = DelayCallOn(this, seconds, [](AnimationRandomPlay& self) { self.PlayDefault(); });
}

void AnimationRandomPlay::OnAnimationEvent(const engine::AnimationEvent& event, engine::AnimationState& state) {
  // An event of the same name from a clip that is not one of this component's copies is ignored.
  if (event.functionName == kEndFunction && ownClips_.Owns(state.clip.get())) OnEnd();
}

void AnimationRandomPlay::OnEnd() {
  CancelTask(delayCall);
  engine::AnimationState* state = State();
  if (!state) return;
  switch (wrapMode) {
    case WrapMode::Default:
    case WrapMode::Once:
    case WrapMode::Loop:
      PlayAfter(MathUtil::RandomRangeFloat(delayRangeMin, delayRangeMax));
      break;
    case WrapMode::PingPong:
      // With a clip of length 2, the forward end sets speed -1 and time 2 and moves the end event
      // to 0; the backward end restores speed 1 and the event at 2, then waits for the random
      // pause.
      if (direction == 1) {
        direction = -1;
        state->speed = -1;
        state->time = state->length();
        PlantEnd(0);
        PlayDefault();
      } else {
        direction = 1;
        state->speed = 1;
        PlantEnd(state->length());
        PlayAfter(MathUtil::RandomRangeFloat(delayRangeMin, delayRangeMax));
      }
      break;
    default:
      break;
  }
}

void AnimationRandomPlay::End() {
  // A pending start checks only that the component still exists, so without this it would play the
  // clip after a disable.
  CancelTask(delayCall);
  // The shared clip never changed: giving it back restores its events and wrap mode.
  ownClips_.Restore();
}

void AnimationRandomPlay::OnDisable() { End(); }
void AnimationRandomPlay::OnDestroy() { End(); }

}  // namespace Korvi
