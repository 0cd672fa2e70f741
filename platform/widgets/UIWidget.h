#pragma once
// UIWidget: a rectangle of the UI with a size, a pivot, a depth inside its
// panel, a colour and an alpha that multiplies down the hierarchy (a widget
// under another widget takes the parent's final alpha too; the panel's alpha
// comes on top). Widgets may anchor their sides to another widget or to the
// screen. Units are design pixels (the UI root scales them to the screen).

#include <array>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"
#include "platform/widgets/UIMath.h"

namespace engine::ui {

class UIPanel;

/// What a widget needs to draw itself.
struct UIDrawContext {
  RenderContext& render;
  DrawState state;  // the widget's local -> pixels transform, its final colour and the panel's clip
};

class UIWidget : public Behaviour {
 public:
  struct AnchorPoint {
    Ref<GameObject> target;  // weak; null with `screen` set: the UI camera's view
    bool screen = false;
    float relative = 0;  // 0..1 along the target's span
    float absolute = 0;  // pixels added
    bool set() const { return screen || target; }
  };
  enum Side { Left, Bottom, Right, Top };

  Color color = Color::white();
  /// Receives touches (buttons and other controls switch it on for their widget).
  bool raycastTarget = false;

  int width() const { return width_; }
  int height() const { return height_; }
  void SetWidth(int w) { width_ = std::max(0, w); }
  void SetHeight(int h) { height_ = std::max(0, h); }
  void SetDimensions(int w, int h) { SetWidth(w), SetHeight(h); }
  Vector2 localSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

  Pivot pivot() const { return pivot_; }
  /// Changes the pivot; the rectangle stays where it is on the screen (the position moves).
  void SetPivot(Pivot p);
  Vector2 pivotOffset() const { return UIMath::GetPivotOffset(pivot_); }

  int depth() const { return depth_; }
  void SetDepth(int d) { depth_ = d; }

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  /// Own alpha x the alpha of widgets above it x its panel's final alpha.
  float finalAlpha() const;

  /// Corners in local space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> localCorners() const;
  std::array<Vector3, 4> worldCorners() const;
  /// Local rectangle (x0, y0, x1, y1) the widget draws into.
  Vector4 drawingDimensions() const;
  /// Does the local rectangle contain the world point?
  bool ContainsWorldPoint(Vector3 world) const;

  /// The panel that draws this widget (nearest above it), or null.
  UIPanel* panel() const;
  /// Enabled, active and not fully transparent.
  bool isVisible() const { return isActiveAndEnabled() && finalAlpha() > 0.001f; }

  // ---- Anchors ----
  /// Anchors all four sides: left and bottom to the target's left and bottom
  /// edges plus the offsets, right and top to its right and top edges. A null target
  /// anchors to the screen.
  void SetAnchor(GameObject* target, float left, float bottom, float right, float top);
  void SetAnchorSide(Side side, GameObject* target, float relative, float absolute);
  void ClearAnchors();
  bool isAnchored() const;
  /// Places the widget by its anchors (done every frame before drawing).
  void UpdateAnchors();
  /// Moves the widget by a local offset, its anchors following the move.
  void MoveAnchored(Vector3 delta);
  const AnchorPoint& GetAnchor(Side s) const { return anchors_[s]; }

  /// Draws the widget; subclasses fill in their look.
  virtual void OnDraw(UIDrawContext& dc) {}
  /// Resizes the widget to its content: sprites and textures to their pixels,
  /// labels to their unwrapped text. A plain widget has no content and keeps its size.
  virtual void MakePixelPerfect() {}
  /// Does nothing: drawing reads the current state every frame, so a change of
  /// fields needs no marking. Kept for the callers that ask for it.
  void MarkAsChanged() {}

  void Update() override { UpdateAnchors(); }

 protected:
  int width_ = 100, height_ = 100;
  Pivot pivot_ = Pivot::Center;
  int depth_ = 0;

 private:
  bool TargetRect(const AnchorPoint& a, Rect& out) const;
  std::array<AnchorPoint, 4> anchors_;
};

}  // namespace engine::ui
