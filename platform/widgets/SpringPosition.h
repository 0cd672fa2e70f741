#pragma once
// SpringPosition: eases one transform's position (local, or world) toward a
// target with the toolkit's spring, on unscaled time unless told otherwise.
// It disables itself on arrival and then runs onFinished once.

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace engine::ui {

class SpringPosition : public Behaviour {
 public:
  Vector3 target;
  float strength = 10;
  bool worldSpace = false;
  bool ignoreTimeScale = true;
  std::function<void()> onFinished;

  /// Starts (or retargets) the spring on the object (adding one when there is none) and enables it.
  static SpringPosition* Begin(GameObject* go, Vector3 pos, float strength);
  /// Jumps to the target and ends as an arrival would.
  void Finish();

  void Update() override;
  /// One step of `dt` seconds.
  void Advance(float dt);

 private:
  Vector3 position() const;
  void SetPositionTo(Vector3 p);
};

}  // namespace engine::ui
