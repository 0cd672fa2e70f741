#pragma once
// Clip events reach only the components on the animated object itself. A
// player that drives animations on other objects (a sequence of child
// animations) puts this forwarder on each of them, and it hands every event
// on to the player while the player lives.

#include <utility>
#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Korvi {

class AnimationEventForwarder : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  /// Makes the events of `from`'s animations reach `to` (a component that is
  /// also a receiver). Nothing when `to` sits on `from` itself, or is already connected.
  template <class C>
  static void Connect(engine::GameObject& from, C& to) {
    if (to.gameObject() == &from) return;
    auto* forwarder = from.GetComponent<AnimationEventForwarder>();
    if (!forwarder) forwarder = from.AddComponent<AnimationEventForwarder>();
    forwarder->Add(&to, &to);
  }

  void OnAnimationEvent(const engine::AnimationEvent& event, engine::AnimationState& state) override;

 private:
  void Add(engine::Component* component, engine::AnimationEventReceiver* receiver);
  std::vector<std::pair<engine::Ref<engine::Component>, engine::AnimationEventReceiver*>> targets_;
};

}  // namespace Korvi
