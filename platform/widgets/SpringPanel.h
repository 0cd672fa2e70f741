#pragma once
// SpringPanel: eases a panel's position toward a target with the toolkit's
// spring (unscaled time), shifting its clip offset back so that the clip
// region stays on screen while the content moves (how scroll views move).

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

namespace engine::ui {

class SpringPanel : public Behaviour {
 public:
  Vector3 target;
  float strength = 10;
  std::function<void()> onFinished;

  /// Starts (or retargets) the spring on the panel's object and enables it.
  static SpringPanel* Begin(GameObject* go, Vector3 pos, float strength);
  /// Stops a running spring on the object, if any.
  static void Stop(GameObject* go);

  void Update() override;
  /// One step of `dt` seconds (Update uses the frame's unscaled time).
  void Advance(float dt);
};

}  // namespace engine::ui
