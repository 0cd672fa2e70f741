#pragma once
// Watches the accelerometer once per frame and raises a static event when the
// device is shaken: a low-pass filter follows the slow part of the reading
// (gravity, tilt); a frame whose reading departs far enough from it is a
// shake, after which detection pauses for `repeatDelay` seconds.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace Korvi {

class ShakeDetector : public engine::Behaviour {
 public:
  using ShakeDetectedHandler = std::function<void()>;

  /// The detector in use: the one already set, else the first found in the
  /// loaded scenes, else a new one on a new object named "_ShakeDetector".
  static ShakeDetector* instance();

  /// Handlers of the shake event; AddHandler returns a key for RemoveHandler.
  static int AddHandler(ShakeDetectedHandler handler);
  static void RemoveHandler(int key);
  static size_t handlerCount();

  /// Where readings come from. There is no accelerometer on a desktop: the
  /// default reports gravity alone, as a phone lying face up would. Tests and
  /// devices install their own; an empty function restores the default.
  static void SetAccelerometer(std::function<engine::Vector3()> source);
  static engine::Vector3 ReadAccelerometer();

  // Settings (the scene may override them before the component starts).
  float accelerometerUpdateInterval = 1.0f / 60.0f;
  float lowPassKernelWidthInSeconds = 1.0f;
  float shakeDetectionThreshold = 2.0f;
  float repeatDelay = 1.4f;

  // State, readable for tests and logs.
  float lowPassFilterFactor = 0;
  float detectionThreshold = 0;
  engine::Vector3 lowPassValue, acceleration, deltaAcceleration;
  float fired = 0;

  /// "[ShakeDetector]\n  lowPassValue={0}\n  deltaAcceleration={1}".
  std::string ToString() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace Korvi
