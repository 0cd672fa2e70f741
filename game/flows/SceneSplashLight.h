#pragma once
// SceneSplashLight: the first scene's only behaviour. It starts analytics on
// the first frame and loads the splash scene on the second, so that the
// analytics services have a frame of their own before the splash does its
// heavier preparation.

#include <string>

#include "platform/engine/Behaviour.h"

class SceneSplashLight : public engine::Behaviour {
 public:
  /// The engine scene loaded next (the splash scene); set by the scene's builder.
  std::string sceneName;
  /// -1 until Start, then raised by one every frame.
  int tick = -1;

  void Start() override { tick = 0; }
  /// Analytics in the frame that finds tick 0; the splash scene in the frame that raises it to 2.
  void Update() override;

  /// The analytics services with the constants table's options, and the crash
  /// reporter's one-time dependency check.
  static void InitAnalytic();
  /// Loads `sceneName` in place of this scene, then lets go of unused assets.
  void MoveToAgreement();
};
