#pragma once
// Components that tie subscriptions to a scene object's life:
// EventBusDestroySubscriber subscribes when made and unsubscribes when its
// game object is destroyed (scene loads included); EventBusDisableSubscriber
// follows enable and disable. Either keeps one binding per callback, so every
// component of a game object can bind through the same subscriber.
//
// A component listens with one line, usually in Awake or Init:
//
//   Korvi::Listen(this, &SceneGame::OnGameEvent);                      // the bus, (GameEventType[, const Value&])
//   Korvi::Listen(this, AuthService::onSignedIn(), &Login::OnSignedIn);  // a relay
//
// and writes no OnDestroy to unsubscribe: the subscription ends with the game
// object. Destroying only the component leaves it subscribed but never called
// (the callback holds it weakly), and the bus or relay drops it when it next
// reaches it.

#include <concepts>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "framework/core/EventBus.h"
#include "framework/core/Relay.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace Korvi {

class EventBusSubscriberBase : public engine::Behaviour {
 public:
  /// Stores a binding that subscribes (true) or unsubscribes (false) the
  /// callback under (tag, T), and subscribes it at once. A binding of the same
  /// callback under the same tag replaces the stored one; others are kept.
  template <class T>
  void SetSubscribeCaller(const Value& tag, Callback<T> onEvent) {
    StoreBusCaller<T>(tag, std::move(onEvent));
  }
  template <class T>
  void SetSubscribeCaller(const Value& tag, Callback<T, const Value&> onEvent) {
    StoreBusCaller<T>(tag, std::move(onEvent));
  }
  /// The same for a relay's listener: added at once, removed with false.
  template <class... Args>
  void SetRelayCaller(IRelayLinkBase<Args...>& relay, Callback<Args...> listener) {
    Key key{listener.identity(), &relay, Value()};
    if (Find(key) != nullptr) return;  // already bound, so already listening
    std::shared_ptr<IRelayBinding> binding = relay.BindListener(listener);
    if (!binding) return;  // added by someone else, who removes it
    Store(std::move(key), listener.owner(), [binding](bool subscribe) { binding->Enable(subscribe); });
  }

 protected:
  void Call(bool subscribe) {
    for (Binding& b : bindings_)
      if (!subscribe || !b.owner.expired()) b.caller(subscribe);
  }

 private:
  struct Key {
    CallbackIdentity id;
    const void* channel;  // the callback's type for the bus (event type and form), else the relay
    Value tag;
    friend bool operator==(const Key& a, const Key& b) {
      return a.id == b.id && a.channel == b.channel && a.tag == b.tag;
    }
  };
  struct Binding {
    Key key;
    engine::Ref<const engine::Object> owner;  // weak: the callback's scene object, if any
    std::function<void(bool)> caller;
  };

  template <class T, class CallbackT>
  void StoreBusCaller(const Value& tag, CallbackT onEvent) {
    Key key{onEvent.identity(), &typeid(CallbackT), tag};
    engine::Ref<const engine::Object> owner = onEvent.owner();
    auto held = std::make_shared<engine::Subscription>();
    Store(std::move(key), std::move(owner), [tag, onEvent = std::move(onEvent), held](bool subscribe) {
      if (subscribe)
        *held = EventBus::Subscribe<T>(onEvent, tag);
      else
        held->End();
    });
  }

  Binding* Find(const Key& key) {
    for (Binding& b : bindings_)
      if (b.key == key) return &b;
    return nullptr;
  }

  void Store(Key key, engine::Ref<const engine::Object> owner, std::function<void(bool)> caller) {
    // Bindings of components destroyed on their own go now, not with the game object.
    std::erase_if(bindings_, [](Binding& b) {
      if (!b.owner.expired()) return false;
      b.caller(false);
      return true;
    });
    Binding* b = Find(key);
    if (b != nullptr)
      b->caller = std::move(caller);
    else
      b = &bindings_.emplace_back(Binding{std::move(key), std::move(owner), std::move(caller)});
    b->caller(true);
  }

  std::vector<Binding> bindings_;
};

class EventBusDestroySubscriber : public EventBusSubscriberBase {
 public:
  void Awake() override { Call(true); }
  void OnDestroy() override { Call(false); }
};

class EventBusDisableSubscriber : public EventBusSubscriberBase {
 public:
  void OnEnable() override { Call(true); }
  void OnDisable() override { Call(false); }
};

class EventBusExtension {
 public:
  template <class S, class CallbackT>
  static void GetOrAddComponent(engine::GameObject* go, const Value& tag, CallbackT onEvent) {
    Subscriber<S>(go)->SetSubscribeCaller(tag, std::move(onEvent));
  }

  template <class T>
  static void BindUntilDestroy(engine::GameObject* go, Callback<T> onEvent,
                               const Value& tag = Value(EventBusInternal::DefaultTag)) {
    GetOrAddComponent<EventBusDestroySubscriber>(go, tag, std::move(onEvent));
  }
  template <class T>
  static void BindUntilDestroy(engine::GameObject* go, Callback<T, const Value&> onEvent,
                               const Value& tag = Value(EventBusInternal::DefaultTag)) {
    GetOrAddComponent<EventBusDestroySubscriber>(go, tag, std::move(onEvent));
  }
  /// Adds `listener` to `relay` until `go` is destroyed.
  template <class... Args>
  static void BindUntilDestroy(engine::GameObject* go, IRelayLinkBase<Args...>& relay, Callback<Args...> listener) {
    Subscriber<EventBusDestroySubscriber>(go)->SetRelayCaller(relay, std::move(listener));
  }
  template <class T>
  static void BindUntilDisable(engine::GameObject* go, Callback<T> onEvent,
                               const Value& tag = Value(EventBusInternal::DefaultTag)) {
    GetOrAddComponent<EventBusDisableSubscriber>(go, tag, std::move(onEvent));
  }
  template <class T>
  static void BindUntilDisable(engine::GameObject* go, Callback<T, const Value&> onEvent,
                               const Value& tag = Value(EventBusInternal::DefaultTag)) {
    GetOrAddComponent<EventBusDisableSubscriber>(go, tag, std::move(onEvent));
  }
  /// The component `owner`'s member function under the default tag, while
  /// `owner` is enabled and its game object active: `BindUntilDisable(this,
  /// &C::OnGameEvent)` in OnEnable, and no OnDisable to unsubscribe. The game
  /// object's subscriber ends it when the object goes inactive; a component
  /// disabled on its own stays subscribed but hears nothing until enabled again.
  template <class C, class T, std::derived_from<C> O>
  requires std::derived_from<C, engine::Behaviour>
  static void BindUntilDisable(O* owner, void (C::*onEvent)(T)) {
    C* self = static_cast<C*>(owner);
    BindUntilDisable<T>(owner->gameObject(), Callback<T>::Guarded(self, onEvent, [self, onEvent](T value) {
                          if (self->isActiveAndEnabled()) (self->*onEvent)(value);
                        }));
  }
  template <class C, class T, std::derived_from<C> O>
  requires std::derived_from<C, engine::Behaviour>
  static void BindUntilDisable(O* owner, void (C::*onEvent)(T, const Value&)) {
    C* self = static_cast<C*>(owner);
    BindUntilDisable<T>(owner->gameObject(),
                        Callback<T, const Value&>::Guarded(self, onEvent, [self, onEvent](T value, const Value& param) {
                          if (self->isActiveAndEnabled()) (self->*onEvent)(value, param);
                        }));
  }

 private:
  template <class S>
  static S* Subscriber(engine::GameObject* go) {
    S* subscriber = go->GetComponent<S>();
    return subscriber != nullptr ? subscriber : go->AddComponent<S>();
  }
};

/// Subscribes the component `owner`'s member function to the event bus under
/// the default tag until `owner`'s game object is destroyed. Listening again
/// with the same function replaces the subscription (one call per dispatch).
template <class C, class T, std::derived_from<C> O>
requires std::derived_from<C, engine::Component>
void Listen(O* owner, void (C::*onEvent)(T)) {
  EventBusExtension::BindUntilDestroy<T>(owner->gameObject(), Callback<T>(static_cast<C*>(owner), onEvent));
}
template <class C, class T, std::derived_from<C> O>
requires std::derived_from<C, engine::Component>
void Listen(O* owner, void (C::*onEvent)(T, const Value&)) {
  EventBusExtension::BindUntilDestroy<T>(owner->gameObject(),
                                         Callback<T, const Value&>(static_cast<C*>(owner), onEvent));
}
/// Adds the component `owner`'s member function to `relay` until `owner`'s game object is destroyed.
template <class C, std::derived_from<C> O, class... Args>
requires std::derived_from<C, engine::Component>
void Listen(O* owner, IRelayLinkBase<Args...>& relay, void (C::*onEvent)(Args...)) {
  EventBusExtension::BindUntilDestroy(owner->gameObject(), relay, Callback<Args...>(static_cast<C*>(owner), onEvent));
}

}  // namespace Korvi
