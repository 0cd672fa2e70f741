#pragma once
// A component's own copies of the clips it plants events on.
//
// Clips are shared by every object that plays them, events and wrap mode
// included, so a component that removed "every event of the clip" or set the
// clip's wrap mode would change it for every other player of that clip: two
// end listeners on one clip would erase each other's end events. Instead the
// component puts a copy of the shared clip in its animation state's place and
// plants on the copy; nobody else ever sees it. Restore gives the states their
// shared clips back.

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationState.h"
#include "platform/engine/Ref.h"

namespace Korvi {

class OwnClips {
 public:
  /// The clip of `state` (a state of `anim`) as this owner's copy; the first
  /// call, or a call after the state was pointed at another clip, makes the
  /// copy. Null when the state has no clip.
  engine::AnimationClip* Own(engine::Animation& anim, engine::AnimationState& state);
  /// True when `clip` is one of this owner's copies.
  bool Owns(const engine::AnimationClip* clip) const;
  /// Removes every event this owner planted, on all its copies.
  void ClearEvents();
  /// Puts the shared clip back into every state that still holds a copy, and forgets the copies.
  void Restore();

 private:
  struct Entry {
    engine::Ref<engine::Animation> anim;  // weak
    std::string state;
    std::shared_ptr<engine::AnimationClip> shared, own;
  };
  std::vector<Entry> entries_;
};

}  // namespace Korvi
