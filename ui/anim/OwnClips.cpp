/*
 * Keeps one entry per animation and state name, pairing the shared clip with the copy that
 * replaced it. Own makes the swap, Owns tells the copies from other clips, and Restore undoes the
 * swaps.
 */
#include "ui/anim/OwnClips.h"

#include <algorithm>

namespace Korvi {

engine::AnimationClip* OwnClips::Own(engine::Animation& anim, engine::AnimationState& state) {
  if (!state.clip) return nullptr;
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.anim.get() == &anim && e.state == state.name; });
  // A state that has since been given another clip fails this test, and its entry is refilled from
  // that clip.
  if (it != entries_.end() && state.clip == it->own) return it->own.get();
  if (it == entries_.end()) it = entries_.insert(entries_.end(), Entry{&anim, state.name, nullptr, nullptr});
  it->shared = state.clip;
  it->own = std::make_shared<engine::AnimationClip>(*state.clip);
  state.clip = it->own;
  return it->own.get();
}

bool OwnClips::Owns(const engine::AnimationClip* clip) const {
  return clip && std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.own.get() == clip; });
}

void OwnClips::ClearEvents() {
  for (Entry& e : entries_) e.own->ClearEvents();
}

void OwnClips::Restore() {
  for (Entry& e : entries_) {
    engine::Animation* anim = e.anim.get();
    engine::AnimationState* state = anim ? anim->GetState(e.state) : nullptr;
    // A state that now holds some other clip keeps it.
    if (state && state->clip == e.own) state->clip = e.shared;
  }
  entries_.clear();
}

}  // namespace Korvi
