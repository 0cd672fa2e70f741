/*
 * Gives the binders one way to turn a failed update into log lines and a false result, and one
 * rule for tween lengths.
 */
#include "ui/binding/BindingGuard.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Korvi::BindingGuard {

bool Run(const std::function<void()>& update, const std::function<std::string()>& infoLine) {
  try {
    update();
    return true;
  } catch (const std::exception& e) {
    engine::Log::Warning(e.what());
    engine::Log::Info(infoLine());
    return false;
  }
}

float TweenLength(float change, float duration, float amountPerDuration, float durationMin, float durationMax) {
  // An amount of 0 gives the plain duration and avoids a division by zero. With amount 100,
  // duration 1 and bounds 0.3 and 2.1, a change of -50 lasts 0.5, 5 gives 0.05 raised to 0.3, and
  // 500 gives 5 cut to 2.1.
  float factor = amountPerDuration > 0 ? std::fabs(change) / amountPerDuration : 1.0f;
  float length = factor * duration;
  if (durationMin > 0 && length < durationMin) length = durationMin;
  if (durationMax > 0 && length > durationMax) length = durationMax;
  return length;
}

std::string Describe(const engine::Component* component, const std::string& className) {
  return component->gameObject()->name() + " (" + className + ")";
}

}  // namespace Korvi::BindingGuard
