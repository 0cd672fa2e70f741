#pragma once
// Every binder updates its widget under one guard: a failure (a missing widget
// reference, a text that is no integer) is logged as a warning, followed by
// the binder's own information line, and the binder keeps what it showed.

#include <functional>
#include <string>

#include "foundation/runtime/Errors.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Korvi::BindingGuard {

/// Runs the update; on failure logs it and then `infoLine()`. True when it succeeded.
bool Run(const std::function<void()>& update, const std::function<std::string()>& infoLine);

/// Seconds a tweened binder takes for `change`: change / amountPerDuration (or 1 when that is 0
/// or less) times duration, raised to durationMin and then cut to durationMax (a bound of 0 is off).
float TweenLength(float change, float duration, float amountPerDuration, float durationMin, float durationMax);

/// A tweened binder's first value: the tween starts and ends at `value` and stands finished there.
template <class Tween, class V>
void SnapAtEnd(Tween* tween, V value) {
  tween->from = tween->to = value;
  tween->SetTweenFactor(1);
  tween->Sample(1, true);
  tween->SetEnabled(false);
}

/// The component as the logs name it: "object name (ClassName)".
std::string Describe(const engine::Component* component, const std::string& className);

/// The referenced widget; a reference left empty (or destroyed) fails the update.
template <class T>
T* Require(const engine::Ref<T>& ref) {
  if (!ref) throw NullReferenceError();
  return ref.get();
}

}  // namespace Korvi::BindingGuard
