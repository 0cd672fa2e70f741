#pragma once
// Observable values: a provider holds one boxed value and tells its listeners
// of every real change as (new value, old value).

#include <memory>
#include <type_traits>
#include <vector>

#include "foundation/data/Value.h"
#include "foundation/runtime/Errors.h"
#include "framework/core/Callback.h"

namespace Korvi {

/// A change listener: (new value, old value).
using ValueChangedDelegate = Callback<const Value&, const Value&>;

class IDataProvider {
 public:
  virtual ~IDataProvider() = default;
  virtual void AddValueChanged(ValueChangedDelegate listener) = 0;
  virtual void RemoveValueChanged(const ValueChangedDelegate& listener) = 0;
  virtual Value GetValue() const = 0;
  virtual void SetValue(const Value& value) = 0;
};

/// `PropertyData<>` holds an untyped value; `PropertyData<T>` adds typed access.
template <class T = void>
class PropertyData;

template <>
class PropertyData<void> : public IDataProvider {
 public:
  PropertyData() = default;
  /// Stores the value; there is no listener yet to hear it.
  explicit PropertyData(Value value) { SetValue(value); }

  /// Listeners run in the order added; one added twice runs twice.
  void AddValueChanged(ValueChangedDelegate listener) override { onValueChanged_.push_back(std::move(listener)); }
  /// Removes the last added occurrence of the listener.
  void RemoveValueChanged(const ValueChangedDelegate& listener) override;
  std::size_t listenerCount() const { return onValueChanged_.size(); }

  Value GetValue() const override { return value_; }
  /// Does nothing for a value equal to the stored one (same kind and contents);
  /// otherwise stores it, then calls every listener with (new, old). A listener
  /// that fails ends the notification; the new value is already stored.
  void SetValue(const Value& value) override;

 private:
  std::vector<ValueChangedDelegate> onValueChanged_;
  Value value_;
};

/// Typed access to a PropertyData. T is a boxable kind (int, bool, std::string,
/// ...) or std::shared_ptr<const U> for a boxed object type U.
template <class T>
class PropertyData : public PropertyData<void> {
 public:
  PropertyData() = default;
  explicit PropertyData(T value) : PropertyData<void>(Box(value)) {}

  /// T's default when nothing is stored; InvalidCastError when what is stored is not a T.
  T Get() const { return Unbox(GetValue()); }
  void Set(T value) { SetValue(Box(value)); }

 private:
  template <class U>
  struct IsObjectPointer : std::false_type {};
  template <class U>
  struct IsObjectPointer<std::shared_ptr<const U>> : std::true_type {
    using Pointee = U;
  };

  static Value Box(const T& v) {
    if constexpr (IsObjectPointer<T>::value) {
      return v ? Value(Value::Object(v)) : Value();
    } else {
      return Value(v);
    }
  }
  static T Unbox(const Value& v) {
    if (v.IsNull()) return T{};
    if constexpr (IsObjectPointer<T>::value) {
      auto p = std::dynamic_pointer_cast<const typename IsObjectPointer<T>::Pointee>(v.Get<Value::Object>());
      if (!p) throw InvalidCastError();
      return p;
    } else {
      return v.Get<T>();
    }
  }
};

}  // namespace Korvi
