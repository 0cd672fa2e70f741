#pragma once
// Data setters: components that bind one widget to one key of the current
// data context. Enabled, a setter listens to the key's provider and pushes
// its current value; every change afterwards is converted to the type it
// shows and handed to OnValueChanged(T), then `onChanged` is raised.
//
// The key (`dataTypeKey`) is taken when the component wakes, so set it before
// the object becomes active (templates are built inactive). While the context
// holds no provider for the key, the lookup is repeated at each end of frame.
// With `keepLiveOnDisabled` the setter keeps listening while disabled; it
// listens once however often it is enabled, and stops when destroyed.

#include <memory>
#include <string>

#include "foundation/data/ReflectionUtil.h"
#include "framework/core/DataContext.h"
#include "framework/core/Relay.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Log.h"

namespace Korvi {

template <class T = void>
class DataSetter;

template <>
class DataSetter<void> : public engine::Behaviour {
 public:
  std::string dataTypeKey;
  bool keepLiveOnDisabled = false;

  /// Raised after each delivered value.
  IRelayLink<>& onChanged() { return _onChanged.link(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  bool isDataInitialized() const { return isDataInitialized_; }
  bool isListening() const { return listening_; }

 protected:
  /// Runs once, after the first lookup, whether or not it found a provider.
  virtual void OnAwake() {}
  virtual void OnValueChanged(const Value& newValue, const Value& oldValue) {}

  std::string dataType;
  std::shared_ptr<IDataProvider> data;
  Relay<> _onChanged;

 private:
  void EnableStep();
  void StartWait();
  void StopListening();
  engine::Routine DoWaitDataContextReady();

  bool isDataInitialized_ = false;
  bool isAwaken_ = false;
  bool listening_ = false;
  engine::Coroutine taskWaitDataContextReady;
};

template <class T>
class DataSetter : public DataSetter<void> {
 protected:
  /// Shows the value.
  virtual void OnValueChanged(T newValue) = 0;

  void OnValueChanged(const Value& newValue, const Value&) override {
    OnValueChanged(Convert(newValue));
    _onChanged.Dispatch();
  }

 private:
  static T Convert(const Value& v) {
    if (auto* p = v.TryGet<T>()) return *p;
    if (v.IsNull()) return T{};
    try {
      return ReflectionUtil::GetValue<T>(v);
    } catch (const std::exception&) {
      std::string name = TypeFullName(ValueTypeOf<T>());
      name = name.substr(name.rfind('.') + 1);
      engine::Log::Warning("[KORVI::DataSetter<T>] OnValueChanged:: Couldn't convert new value '" + v.ToString() +
                           "' to type '" + name + "', using default value: " + Value(T{}).ToString());
      return T{};
    }
  }
};

}  // namespace Korvi
