#pragma once
// UIRoot: the top of a UI hierarchy. It scales its transform so that one
// local unit is one design pixel for a UI camera whose orthographic size is 1:
// the design height (manualHeight) spans the camera's view.

#include "platform/engine/Behaviour.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/GameObject.h"

namespace engine::ui {

class UIRoot : public Behaviour {
 public:
  int manualHeight = kDesignHeight;
  int activeHeight() const { return manualHeight; }
  /// World units per design pixel.
  float pixelSizeAdjustment() const { return manualHeight > 0 ? 2.0f / manualHeight : 1.0f; }
  void Awake() override { ApplyScale(); }
  void Update() override { ApplyScale(); }
  void ApplyScale();

  /// Builds a UI root with a UI camera (orthographic size 1, culling the given layer, depth 10)
  /// under it; returns the root object. Widgets go under it on that layer.
  static GameObject* CreateWithCamera(int layer, float cameraDepth = 10, std::string name = "UI Root");
};

}  // namespace engine::ui
