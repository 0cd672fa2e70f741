/*
 * Hands each clip event on to a list of weakly held components.
 */
#include "ui/anim/AnimationEventForwarder.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace Korvi {

// Dead entries are dropped first. A component already listed is not added again, so it gets each
// event once.
void AnimationEventForwarder::Add(engine::Component* component, engine::AnimationEventReceiver* receiver) {
  std::erase_if(targets_, [](const auto& t) { return !t.first; });
  if (std::none_of(targets_.begin(), targets_.end(), [&](const auto& t) { return t.first.get() == component; }))
    targets_.emplace_back(component, receiver);
}

void AnimationEventForwarder::OnAnimationEvent(const engine::AnimationEvent& event, engine::AnimationState& state) {
  // A copy: a receiver may connect others, or destroy itself, while handling.
  auto targets = targets_;
  // Checked right before each call, so a component destroyed by an earlier receiver is skipped.
  for (auto& [component, receiver] : targets)
    if (component) receiver->OnAnimationEvent(event, state);
}

}  // namespace Korvi
