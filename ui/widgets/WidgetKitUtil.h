#pragma once
// Screen-wide helpers over the widget toolkit: the UI camera (found once and
// cached), the tweeners and widget rects below an object, centring a scroll
// view on a target at once, switching a pair of buttons, and converting
// positions between the 3D scene and the UI layer with pixel snapping.

#include <array>
#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UITweener.h"

namespace Korvi {

class WidgetKitUtil {
 public:
  /// The UI camera found by the first cached lookup. Weak: a destroyed camera reads as
  /// none, and the next cached call looks again.
  static inline engine::Ref<engine::Camera> _CAM2D;

  /// The toolkit's camera that draws the object's layer. With useCache the first camera
  /// found is kept and returned by every later cached call, whatever object is passed.
  static engine::Camera* GetCamera2D(const engine::GameObject* ui, bool useCache = true);
  static engine::Camera* GetCamera2D(const engine::Transform* ui, bool useCache = true) {
    return GetCamera2D(ui->gameObject(), useCache);
  }

  /// The active tweeners of the root and below, plus the root's own when it was not among them,
  /// the one that ends last (delay + duration) first; equal end times keep their scene order.
  /// None when there is no tweener.
  static std::optional<std::vector<engine::ui::UITweener*>> GetTweeners(engine::GameObject* root);
  /// The active widgets and panels of the root and below, plus the root's own when missing.
  static std::optional<std::vector<engine::Behaviour*>> GetUIRects(engine::GameObject* root);

  /// Moves the scroll view's content at once so that the target sits in the middle of its
  /// panel, kept within the content's bounds.
  static void CenterOn(engine::ui::UIScrollView* uiScroll, const engine::Transform* target);
  static void CenterOn(engine::ui::UIScrollView* uiScroll, engine::Vector3 target);

  /// The first is shown when isOn is false, the second when it is true.
  static void ToggleButton(const std::array<engine::ui::UIButton*, 2>& items, bool isOn);
  static void ToggleButton(const std::array<engine::GameObject*, 2>& items, bool isOn);

  /// The UI-layer world position over the 3D target (main camera to viewport, UI camera back).
  static engine::Vector3 GetPosition(const engine::Transform* ui, const engine::Transform* target);
  /// Places the UI transform over the 3D target, or at a viewport point of the UI camera,
  /// then snaps its local position to (floor x, floor y, 0).
  static void SetPosition(engine::Transform* ui, const engine::Transform* target);
  static void SetPosition(engine::Transform* ui, engine::Vector3 viewportPoint);
  static engine::Vector3 Convert2DTo3D(const engine::Transform* o2d, const engine::Transform* o3d);
  static engine::Vector3 Convert3DTo2D(const engine::Transform* o3d, const engine::Transform* o2d);
  static engine::Vector3 Convert3DTo2D(engine::Vector3 point, const engine::Transform* o2d);

  /// (floor x, floor y, 0): whole UI units, so sprites land on pixels.
  static void SnapLocal(engine::Transform* t);
};

}  // namespace Korvi
