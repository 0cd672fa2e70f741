#pragma once
// Placement helpers. UIGridEx lays out one row or column of items of
// different sizes, `cellSpan` apart; an item's UIGridItemBase may fix its
// size. UIGridReposition lays a grid out again at the end of the frame it
// starts in. UIFollowPosition keeps a widget over a point of the 3D scene.
// RenderQueueModifier keeps 3D renderers just in front of or behind a widget.

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UIWidget.h"

namespace Korvi {

class UIGridItemBase : public engine::Behaviour {
 public:
  /// 0 or less: the item's widgets are measured.
  int fixedWidth = 0;
  int fixedHeight = 0;
};

class UIGridEx : public engine::ui::UIGrid {
 public:
  /// The gap after each item.
  int cellSpan = 20;

  /// The extent of the first min(limit, count) items: their sizes plus a span each, rounded
  /// half to even; 0 for a limit of 0 or less.
  int CalcSize(const std::vector<engine::Transform*>& list, int limit) const;
  /// Item i goes where the items before it end; springs when the grid animates smoothly.
  void ResetPosition(const std::vector<engine::Transform*>& list) override;

 private:
  float ItemSize(const engine::Transform* item) const;
  /// start[i] = CalcSize(list, i) for i = 0..count, in one pass.
  std::vector<int> Starts(const std::vector<engine::Transform*>& list) const;
};

class UIGridReposition : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::UIGrid> widGrid;  // weak

  /// Lays the grid out now and once more at the end of the frame, then disables itself.
  void Reposition();

  void Awake() override { widGrid = GetComponent<engine::ui::UIGrid>(); }
  void Start() override { Reposition(); }

 private:
  engine::Routine RepositionRoutine();
};

class UIFollowPosition : public engine::Behaviour {
 public:
  engine::Vector3 target;
  engine::Ref<engine::Transform> compTransform;  // weak
  engine::Ref<engine::Camera> cam3D;             // weak
  engine::Ref<engine::Camera> cam2D;             // weak

  /// Follows the point, seen by the main camera and drawn by the UI camera of this layer.
  void Init(engine::Vector3 point);
  void Init(engine::Vector3 point, engine::Camera* camera3D, engine::Camera* camera2D);
  void Init(engine::Camera* camera3D, engine::Camera* camera2D);

  void Start() override;
  void Update() override;

 private:
  void FillMissingCameras();
};

class RenderQueueModifier : public engine::Behaviour {
 public:
  enum class RenderType { Front = 0, Back = 1 };
  engine::Ref<engine::ui::UIWidget> target;  // weak
  RenderType type = RenderType::Front;
  int queueOffset = 1000;
  /// Every renderer on this object and below, collected when it starts (weak).
  std::vector<engine::Ref<engine::Renderer>> renderers;
  /// The queue applied last.
  int lastQueue = 0;

  void SetTarget(engine::ui::UIWidget* widget) { target = widget; }

  void Start() override;
  /// Behaviours have no fixed step here; the check runs after the frame's updates.
  void LateUpdate() override;
};

}  // namespace Korvi
