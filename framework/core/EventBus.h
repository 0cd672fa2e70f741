#pragma once
// The event bus: typed event values, with or without one parameter, from any
// part of the game to every callback subscribed for that kind of event.
//
//   onGameEvent = EventBus::Subscribe<GameEventType>(this, &SceneGame::OnGameEvent);  // (GameEventType)
//   onParam = EventBus::Subscribe<GameEventType>(this, &SceneGame::OnGameEventParam);  // (GameEventType, const Value&)
//   EventBus::Dispatch(GameEventType::ClearLevel);
//   EventBus::Dispatch(GameEventType::ChangeCoinCount, Value(120));
//   onGameEvent.End();  // or let the member go with its owner
//
// A subscription is keyed by (tag, event type) and identified by the same
// function on the same object: subscribing again replaces the entry in place.
// Subscribe returns the handle that ends it (engine::Subscription); a handle
// whose entry was replaced since, or whose bus was cleared or destroyed, ends
// nothing. Unsubscribe ends the entry of a callback whoever subscribed it.
// A dispatch calls the callbacks without parameter first, then, only when the
// parameter is not null, those with one. Each dispatch works on copies, so a
// callback may subscribe, unsubscribe or dispatch: a change to the table being
// walked counts from the next dispatch, while changes to the with-parameter
// table made by callbacks without parameter already count in the same dispatch.
// An event that reaches nobody logs the "failed to send" warning, unless a
// callback without parameter was ever subscribed under its key since the bus
// was made or cleared.
//
// A callback made for a scene object holds it weakly: once the object is
// destroyed it is never called, and the next dispatch of its key drops it, so
// an owner that forgets to unsubscribe cannot be called after its death.
// Components listen with Listen (EventBusSubscriber.h), which also unsubscribes
// when the owner's game object is destroyed.

#include <string>
#include <typeindex>
#include <unordered_map>

#include "foundation/data/Value.h"
#include "framework/core/Callback.h"
#include "framework/core/OrderedCallbackMap.h"
#include "framework/core/Singleton.h"
#include "platform/engine/Subscription.h"

namespace Korvi {

/// The key of one kind of event: (static type of the event value, tag).
struct DictionaryKey {
  std::type_index type;
  Value tag;
  friend bool operator==(const DictionaryKey& a, const DictionaryKey& b) { return a.type == b.type && a.tag == b.tag; }
};

struct DictionaryKeyHash {
  std::size_t operator()(const DictionaryKey& k) const {
    return std::hash<std::string>()(k.tag.ToString()) ^ k.type.hash_code();
  }
};

/// The text of an event value: an enumeration's member name when a ToString
/// for it is found (as for GameEventType), else its number.
template <class T>
std::string EventText(const T& action) {
  if constexpr (requires { ToString(action); }) {
    return std::string(ToString(action));
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<long long>(action));
  } else {
    return Value(action).ToString();
  }
}

class EventBusInternal : public SingletonMB<EventBusInternal> {
 public:
  static constexpr const char* DefaultTag = "default";
  using OnEventWrapper = std::function<void(const void* action)>;
  using OnEventWithParamWrapper = std::function<void(const void* action, const Value& param)>;

  template <class T>
  [[nodiscard]] engine::Subscription Subscribe(const Value& tag, Callback<T> eventCallback) {
    const DictionaryKey key = Key<T>(tag);
    const CallbackIdentity id = eventCallback.identity();
    engine::Ref<const engine::Object> owner = eventCallback.owner();
    auto stored = eventObservers[key].Set(
        id, [cb = std::move(eventCallback)](const void* action) { cb(*static_cast<const T*>(action)); },
        std::move(owner));
    return Handle(&EventBusInternal::eventObservers, key, id, stored);
  }
  template <class T>
  [[nodiscard]] engine::Subscription Subscribe(const Value& tag, Callback<T, const Value&> eventCallback) {
    const DictionaryKey key = Key<T>(tag);
    const CallbackIdentity id = eventCallback.identity();
    engine::Ref<const engine::Object> owner = eventCallback.owner();
    auto stored = eventWithParamObservers[key].Set(
        id,
        [cb = std::move(eventCallback)](const void* action, const Value& param) {
          cb(*static_cast<const T*>(action), param);
        },
        std::move(owner));
    return Handle(&EventBusInternal::eventWithParamObservers, key, id, stored);
  }
  template <class T>
  void Unsubscribe(const Value& tag, const Callback<T>& eventCallback) {
    auto it = eventObservers.find(Key<T>(tag));
    if (it != eventObservers.end()) it->second.Remove(eventCallback.identity());
  }
  template <class T>
  void Unsubscribe(const Value& tag, const Callback<T, const Value&>& eventCallback) {
    auto it = eventWithParamObservers.find(Key<T>(tag));
    if (it != eventWithParamObservers.end()) it->second.Remove(eventCallback.identity());
  }

  template <class T>
  void Dispatch(const Value& tag, const T& action, const Value& param = Value()) {
    const DictionaryKey key = Key<T>(tag);
    bool reached = false;
    if (auto it = eventObservers.find(key); it != eventObservers.end()) {
      reached = true;
      for (const auto& wrapper : it->second.Snapshot()) (*wrapper)(&action);
    }
    if (!param.IsNull()) {
      if (auto it = eventWithParamObservers.find(key); it != eventWithParamObservers.end()) {
        for (const auto& wrapper : it->second.Snapshot()) (*wrapper)(&action, param);
        return;
      }
    }
    if (!reached) WarnNotSent(tag, EventText(action), param);
  }

  void Clear() {
    eventObservers.clear();
    eventWithParamObservers.clear();
  }

 private:
  template <class T>
  static DictionaryKey Key(const Value& tag) {
    if (tag.IsNull()) throw ArgumentNullError("tag");
    return DictionaryKey{std::type_index(typeid(T)), tag};
  }
  static void WarnNotSent(const Value& tag, const std::string& action, const Value& param);

  template <class Fn>
  using Table = std::unordered_map<DictionaryKey, OrderedCallbackMap<Fn>, DictionaryKeyHash>;

  // The handle holds the bus and its entry weakly: a cleared or destroyed bus
  // has dropped the entry, and a replaced entry is someone else's.
  template <class Fn>
  engine::Subscription Handle(Table<Fn> EventBusInternal::*table, DictionaryKey key, CallbackIdentity id,
                              const std::shared_ptr<const Fn>& stored) {
    return engine::Subscription(
        [bus = engine::Ref<EventBusInternal>(this), table, key = std::move(key), id, entry = std::weak_ptr(stored)] {
          std::shared_ptr<const Fn> fn = entry.lock();
          if (!bus || !fn) return;
          auto& observers = bus.get()->*table;
          if (auto it = observers.find(key); it != observers.end()) it->second.RemoveEntry(id, fn.get());
        });
  }

  Table<OnEventWrapper> eventObservers;
  Table<OnEventWithParamWrapper> eventWithParamObservers;
};

/// The static front of the bus. Dispatch and Subscribe make the bus when it
/// does not exist; Unsubscribe and Clear never do.
class EventBus {
 public:
  template <class T>
  static void Dispatch(const T& action) {
    EventBusInternal::instance()->Dispatch(Value(EventBusInternal::DefaultTag), action);
  }
  template <class T>
  static void Dispatch(const T& action, const Value& param) {
    EventBusInternal::instance()->Dispatch(Value(EventBusInternal::DefaultTag), action, param);
  }
  template <class T>
  static void Dispatch(const Value& tag, const T& action, const Value& param) {
    EventBusInternal::instance()->Dispatch(tag, action, param);
  }

  template <class T>
  [[nodiscard]] static engine::Subscription Subscribe(Callback<T> cb,
                                                      const Value& tag = Value(EventBusInternal::DefaultTag)) {
    return EventBusInternal::instance()->Subscribe<T>(tag, std::move(cb));
  }
  template <class T>
  [[nodiscard]] static engine::Subscription Subscribe(Callback<T, const Value&> cb,
                                                      const Value& tag = Value(EventBusInternal::DefaultTag)) {
    return EventBusInternal::instance()->Subscribe<T>(tag, std::move(cb));
  }
  template <class T>
  static void Unsubscribe(const Callback<T>& cb, const Value& tag = Value(EventBusInternal::DefaultTag)) {
    if (EventBusInternal::IsExistInstance()) EventBusInternal::instance()->Unsubscribe<T>(tag, cb);
  }
  template <class T>
  static void Unsubscribe(const Callback<T, const Value&>& cb, const Value& tag = Value(EventBusInternal::DefaultTag)) {
    if (EventBusInternal::IsExistInstance()) EventBusInternal::instance()->Unsubscribe<T>(tag, cb);
  }

  // Member-function shorthands: EventBus::Subscribe<GameEventType>(this, &C::OnGameEvent).
  template <class T, class C>
  [[nodiscard]] static engine::Subscription Subscribe(C* object, void (C::*fn)(T)) {
    return Subscribe<T>(Callback<T>(object, fn));
  }
  template <class T, class C>
  [[nodiscard]] static engine::Subscription Subscribe(C* object, void (C::*fn)(T, const Value&)) {
    return Subscribe<T>(Callback<T, const Value&>(object, fn));
  }
  template <class T, class C>
  static void Unsubscribe(C* object, void (C::*fn)(T)) {
    Unsubscribe<T>(Callback<T>(object, fn));
  }
  template <class T, class C>
  static void Unsubscribe(C* object, void (C::*fn)(T, const Value&)) {
    Unsubscribe<T>(Callback<T, const Value&>(object, fn));
  }

  static void Clear() {
    if (EventBusInternal::IsExistInstance()) EventBusInternal::instance()->Clear();
  }
};

}  // namespace Korvi
