/*
 * Runs a list of animations side by side and calls back at the end of the one that finishes last.
 * Play begins with Stop, which clears old delays, events and callbacks, then plants the end event,
 * and only afterwards starts the items. The clip copies made through ItemState are the keys of
 * delays and events, so OnAnimationEvent can find the callback from the state's clip alone.
 */
#include "ui/anim/AnimationSequence.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "ui/anim/AnimationEventForwarder.h"
#include "ui/anim/ComponentDelay.h"

namespace Korvi {

namespace {
constexpr const char* kEndFunction = "OnAnimationEvent";
}

float AnimationSequence::ItemDuration(const SequenceItem& item) {
  engine::Animation* a = item.anim.get();
  // An item without an animation or a clip counts with its delay alone.
  return (a && a->clip() ? a->clip()->length : 0.0f) + item.delay;
}

float AnimationSequence::duration() const {
  float longest = 0;
  for (const SequenceItem& item : items) longest = std::max(longest, ItemDuration(item));
  return longest;
}

bool AnimationSequence::isPlaying() const {
  return std::any_of(items.begin(), items.end(), [](const SequenceItem& item) {
    engine::Animation* a = item.anim.get();
    return a && a->isPlaying();
  });
}

engine::AnimationState* AnimationSequence::ItemState(const SequenceItem& item) {
  engine::Animation* a = item.anim.get();
  engine::AnimationState* state = a && a->clip() ? a->GetState(a->clip()->name) : nullptr;
  // Own swaps the copy into the state, so from here on state->clip is the copy and can serve as a
  // map key.
  if (!state || !ownClips_.Own(*a, *state)) return nullptr;
  return state;
}

void AnimationSequence::Start() {
  if (autoPlay) Play(nullptr);
}

void AnimationSequence::Play(Action onEnd) {
  Stop();
  const float longest = duration();
  for (const SequenceItem& item : items) {
    // Exact comparison works because longest came from this same function. A 1 s clip delayed by
    // 0.5 s gives 1.5 and an undelayed 1.2 s clip gives 1.2, so the first is chosen and its event
    // sits at clip time 1.
    if (ItemDuration(item) != longest) continue;
    engine::AnimationState* state = onEnd ? ItemState(item) : nullptr;
    if (state) {
      AnimationEventForwarder::Connect(*item.anim->gameObject(), *this);
      events[state->clip.get()] = onEnd;
      engine::AnimationEvent end;
      end.time = state->clip->length;
      end.functionName = kEndFunction;
      state->clip->AddEvent(end);
    }
    break;
  }
  for (const SequenceItem& item : items) {
    engine::AnimationState* state = ItemState(item);
    if (!state) continue;
    state->time = 0;
    if (item.delay > 0) {
      // The animation is held weakly as well as the sequence, so one destroyed during the delay is
      // skipped.
      delays[state->clip.get()] = DelayCallOn(this, item.delay, [anim = item.anim](AnimationSequence&) {
        if (engine::Animation* a = anim.get()) StartItem(*a);
      });
      item.anim->Stop();
    } else {
      StartItem(*item.anim);
    }
  }
}

void AnimationSequence::StartItem(engine::Animation& anim) {
  if (!anim.gameObject()->activeSelf()) anim.gameObject()->SetActive(true);
  anim.Play();
}

void AnimationSequence::Stop() {
  for (const SequenceItem& item : items) {
    engine::AnimationState* state = ItemState(item);
    if (!state) continue;
    if (auto it = delays.find(state->clip.get()); it != delays.end()) {
      CancelTask(it->second);
      delays.erase(it);
    }
    state->clip->ClearEvents();
    events.erase(state->clip.get());
    item.anim->Stop();
  }
}

void AnimationSequence::OnAnimationEvent(const engine::AnimationEvent& event, engine::AnimationState& state) {
  if (event.functionName != kEndFunction) return;
  auto it = events.find(state.clip.get());
  if (it == events.end()) return;
  // Forgotten before the call, so that a callback that plays again keeps its new end.
  Action callback = std::move(it->second);
  events.erase(it);
  state.clip->ClearEvents();
  if (callback) callback();
}

void AnimationSequence::OnDestroy() {
  // Walks the map rather than the items, so starts belonging to items since removed from the list
  // are cancelled too.
  for (auto& [clip, task] : delays) CancelTask(task);
  delays.clear();
  events.clear();
  ownClips_.Restore();
}

}  // namespace Korvi
