/*
 * Turns accelerometer readings into calls to the subscribed handlers. Start derives the filter
 * factor and the squared threshold from the settings and seeds the filter, so it has to run before
 * Update. Outside the pause, Update takes one reading, moves the filter towards it and calls the
 * handlers if what remains is large enough. The handlers, the reading source and the current
 * detector are static state shared by all detectors.
 */
#include "foundation/engine/ShakeDetector.h"

#include <algorithm>
#include <map>

#include "foundation/text/CompositeFormat.h"
#include "foundation/text/NumberFormatter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"

namespace Korvi {
namespace {

struct Statics {
  engine::Ref<ShakeDetector> instance;  // weak
  std::map<int, ShakeDetector::ShakeDetectedHandler> handlers;
  int nextKey = 1;
  std::function<engine::Vector3()> accelerometer;
};

Statics& S() {
  static Statics s;
  return s;
}

std::string VectorText(engine::Vector3 v) {
  auto f = [](float x) { return NumberFormatter::Format(x, "F2", Culture::Invariant()); };
  return "(" + f(v.x) + ", " + f(v.y) + ", " + f(v.z) + ")";
}

}  // namespace

ShakeDetector* ShakeDetector::instance() {
  if (ShakeDetector* d = S().instance.get()) return d;
  ShakeDetector* found = engine::Object::FindObjectOfType<ShakeDetector>(true);
  if (!found) found = engine::GameObject::Create("_ShakeDetector")->AddComponent<ShakeDetector>();
  S().instance = engine::Ref<ShakeDetector>(found);
  return found;
}

int ShakeDetector::AddHandler(ShakeDetectedHandler handler) {
  // Keys rise from 1 and the counter is not reset when OnDestroy clears the handlers, so a stale
  // key cannot remove a newer handler.
  int key = S().nextKey++;
  S().handlers.emplace(key, std::move(handler));
  return key;
}

void ShakeDetector::RemoveHandler(int key) { S().handlers.erase(key); }
size_t ShakeDetector::handlerCount() { return S().handlers.size(); }

void ShakeDetector::SetAccelerometer(std::function<engine::Vector3()> source) { S().accelerometer = std::move(source); }

engine::Vector3 ShakeDetector::ReadAccelerometer() {
  if (S().accelerometer) return S().accelerometer();
  return {0, 0, -1};
}

std::string ShakeDetector::ToString() const {
  return Format("[ShakeDetector]\n  lowPassValue={0}\n  deltaAcceleration={1}", VectorText(lowPassValue),
                VectorText(deltaAcceleration));
}

void ShakeDetector::Start() {
  lowPassFilterFactor = accelerometerUpdateInterval / lowPassKernelWidthInSeconds;
  detectionThreshold = shakeDetectionThreshold * shakeDetectionThreshold;
  lowPassValue = ReadAccelerometer();
  fired = 0;
}

void ShakeDetector::Update() {
  // During the pause the filter stands still too, and the frame in which the timer runs out still
  // returns, so detection resumes one frame later.
  if (fired > 0) {
    fired -= engine::Time::deltaTime();
    return;
  }
  acceleration = ReadAccelerometer();
  float k = std::clamp(lowPassFilterFactor, 0.0f, 1.0f);
  lowPassValue = lowPassValue + (acceleration - lowPassValue) * k;
  // The filter has already moved, so a jump d away from the old filtered value leaves d * (1 - k).
  // With the default settings k is 1/60 and the threshold is 4, so d must reach about 2.03.
  deltaAcceleration = acceleration - lowPassValue;
  if (deltaAcceleration.sqrMagnitude() >= detectionThreshold) {
    fired = repeatDelay;
    // A handler may unsubscribe itself; walk a copy.
    auto handlers = S().handlers;
    // Handlers run in key order, which is the order they were added; one removed during this walk
    // is still called this time.
    for (auto& [key, h] : handlers) h();
  }
}

void ShakeDetector::OnDestroy() {
  if (S().instance.get() == this || !S().instance) S().instance = {};
  S().handlers.clear();
}

}  // namespace Korvi
