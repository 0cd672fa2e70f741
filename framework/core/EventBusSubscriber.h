#pragma once
// Components that tie an event-bus subscription to a scene object's life:
// EventBusDestroySubscriber subscribes when made and unsubscribes when
// destroyed; EventBusDisableSubscriber follows enable and disable.
//
//   EventBusExtension::BindUntilDisable<GameEventType>(gameObject(), Callback<GameEventType>(this, &C::On));

#include <functional>

#include "framework/core/EventBus.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace Korvi {

class EventBusSubscriberBase : public engine::Behaviour {
 public:
  /// Stores a binding that subscribes (true) or unsubscribes (false) the
  /// callback under (tag, T), and subscribes it at once. One binding of each
  /// form is kept: a second one of the same form first unsubscribes the first.
  template <class T>
  void SetSubscribeCaller(const Value& tag, Callback<T> onEvent) {
    if (subscribeCaller) subscribeCaller(false);
    subscribeCaller = [tag, onEvent](bool subscribe) {
      if (subscribe)
        EventBus::Subscribe<T>(onEvent, tag);
      else
        EventBus::Unsubscribe<T>(onEvent, tag);
    };
    subscribeCaller(true);
  }
  template <class T>
  void SetSubscribeCaller(const Value& tag, Callback<T, const Value&> onEvent) {
    if (subscribeCallerWithParam) subscribeCallerWithParam(false);
    subscribeCallerWithParam = [tag, onEvent](bool subscribe) {
      if (subscribe)
        EventBus::Subscribe<T>(onEvent, tag);
      else
        EventBus::Unsubscribe<T>(onEvent, tag);
    };
    subscribeCallerWithParam(true);
  }

 protected:
  void Call(bool subscribe) {
    if (subscribeCaller) subscribeCaller(subscribe);
    if (subscribeCallerWithParam) subscribeCallerWithParam(subscribe);
  }

  std::function<void(bool)> subscribeCaller;
  std::function<void(bool)> subscribeCallerWithParam;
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
    S* subscriber = go->GetComponent<S>();
    if (subscriber == nullptr) subscriber = go->AddComponent<S>();
    subscriber->SetSubscribeCaller(tag, std::move(onEvent));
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
};

}  // namespace Korvi
