#pragma once
// UIScrollView: drags the content of a clipping panel (the panel on this
// object) with the finger, flings it on release and slows it down, and keeps
// it within the panel's region: with MomentumAndSpring content dragged past an
// edge follows the finger at half speed and springs back on release. The UI
// camera hands it every touch and wheel turn that lands on it: on its rows
// and their buttons, in its margins and between its rows.
//
// The panel object itself moves; its clip offset moves the other way, so the
// clip region stays on screen.

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/widgets/UIEventReceiver.h"
#include "platform/widgets/UIMath.h"

namespace engine::ui {

class UIPanel;
class UIProgressBar;
class UICenterOnChild;

class UIScrollView : public Behaviour {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };
  enum class DragEffect { None, Momentum, MomentumAndSpring };

  Movement movement = Movement::Horizontal;
  DragEffect dragEffect = DragEffect::MomentumAndSpring;
  bool restrictWithinPanel = true;
  /// Ignore drags along an axis on which the content fits the view.
  bool disableDragIfFits = false;
  /// Scales the release velocity (35 keeps it as measured).
  float momentumAmount = 35;
  /// How fast a fling slows down (per second, exponential).
  float dampenStrength = 9;
  float scrollWheelFactor = 0.25f;
  /// Strength of the spring that brings content back inside.
  float springStrength = 13;
  /// Where ResetPosition puts the content: its top-left corner at the view's top-left by default.
  Pivot contentPivot = Pivot::TopLeft;
  Ref<UIProgressBar> horizontalScrollBar, verticalScrollBar;  // weak
  Ref<UICenterOnChild> centerOnChild;                         // weak; set by the centring component

  std::function<void()> onDragStarted, onDragFinished, onMomentumMove, onStoppedMoving;

  UIPanel* panel() const;
  /// The content's bounds in the panel's local space (every active widget under it).
  Bounds bounds() const;
  bool canMoveHorizontally() const;
  bool canMoveVertically() const;
  bool isDragging() const { return pressed_ && dragStarted_; }
  /// How far the content was dragged since the last press (local units).
  Vector3 dragDistance() const { return dragTotal_; }
  /// Velocity of a fling in progress, local units per second.
  Vector3 currentMomentum() const { return momentum_; }
  void SetCurrentMomentum(Vector3 m) { momentum_ = m; }

  void Press(bool pressed);
  /// A drag of the finger by a screen delta.
  void Drag(Vector2 screenDelta);
  void Scroll(float delta);
  /// Moves the content by a local offset.
  void MoveRelative(Vector3 delta);
  /// Brings the content inside the region: at once, or with the spring. Returns true when it had to move.
  bool RestrictWithinBounds(bool instant);
  bool RestrictWithinBounds(bool instant, bool horizontal, bool vertical);
  /// Places the content by fractions of its overflow: (0, 0) shows its top-left.
  void SetDragAmount(float x, float y, bool updateScrollbars);
  /// Back to the start: the content's contentPivot point at the view's same point.
  void ResetPosition();
  void UpdateScrollbars();
  void DisableSpring();
  /// Bounds are computed on demand; kept for callers that invalidate after changing content.
  void InvalidateBounds() {}

  void Start() override;
  void LateUpdate() override;

 private:
  Vector3 ScreenToLocalDelta(Vector2 screenDelta) const;
  Vector3 ConstrainOffset() const;
  bool pressed_ = false, dragStarted_ = false, moving_ = false, ignoreBars_ = false;
  Vector3 momentum_, velocity_, frameDrag_, dragTotal_;
  bool draggedThisFrame_ = false;
};

/// Makes a widget touchable and gives its touches to a scroll view: the one named, else the
/// one above it. Only a widget outside the view's object (a background behind it) needs one;
/// the UI camera gives a view the touches on everything under it by itself.
class UIDragScrollView : public Behaviour {
 public:
  Ref<UIScrollView> scrollView;  // weak; found above on first use when unset
  void Awake() override;
  UIScrollView* target();
};

}  // namespace engine::ui
