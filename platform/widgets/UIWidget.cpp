/*
 * Derives the widget's rectangle from its size and pivot in drawingDimensions, which the corners
 * and the hit test share. Anchors work the other way: UpdateAnchors finds the wanted edges in the
 * parent's space and writes size and local position back from them. It runs on every Update, so an
 * anchored side overrides a position or size set by hand. Alpha is not stored as a product but
 * computed up the hierarchy on request.
 */
#include "platform/widgets/UIWidget.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIPanel.h"

namespace engine::ui {

void UIWidget::SetPivot(Pivot p) {
  if (p == pivot_) return;
  Vector2 before = pivotOffset();
  pivot_ = p;
  Vector2 after = pivotOffset();
  Vector3 pos = transform()->localPosition();
  Vector3 scale = transform()->localScale();
  // Moves the position by the shift of the pivot, scaled because it is in the parent's space: from
  // offset 0.5 to 0 at width 100 and scale 1, x drops by 50.
  pos.x += (after.x - before.x) * width_ * scale.x;
  pos.y += (after.y - before.y) * height_ * scale.y;
  transform()->SetLocalPosition(pos);
}

float UIWidget::finalAlpha() const {
  // Own alpha times every widget above it up to the panel, then the panel's once.
  float a = color.a;
  // Stops at the nearest object with a panel, whose own alpha is applied once below. A widget at
  // 0.5 under another at 0.5, in a panel at 0.8, gives 0.2.
  for (Transform* t = transform()->parent(); t; t = t->parent()) {
    if (t->gameObject()->GetComponent<UIPanel>()) break;
    if (auto* w = t->gameObject()->GetComponent<UIWidget>()) a *= w->color.a;
  }
  if (UIPanel* p = panel()) a *= p->finalAlpha();
  return a;
}

UIPanel* UIWidget::panel() const { return GetComponentInParent<UIPanel>(true); }

Vector4 UIWidget::drawingDimensions() const {
  Vector2 o = pivotOffset();
  // A 100 x 40 widget with pivot offset (0.5, 0.5) spans -50, -20 to 50, 20.
  float x0 = -o.x * width_, y0 = -o.y * height_;
  return {x0, y0, x0 + width_, y0 + height_};
}

std::array<Vector3, 4> UIWidget::localCorners() const {
  Vector4 d = drawingDimensions();
  return {Vector3{d.x, d.y, 0}, Vector3{d.x, d.w, 0}, Vector3{d.z, d.w, 0}, Vector3{d.z, d.y, 0}};
}

std::array<Vector3, 4> UIWidget::worldCorners() const {
  auto c = localCorners();
  for (auto& p : c) p = transform()->TransformPoint(p);
  return c;
}

bool UIWidget::ContainsWorldPoint(Vector3 world) const {
  Vector3 local = transform()->InverseTransformPoint(world);
  Vector4 d = drawingDimensions();
  // The right and top edges are excluded, so two widgets that touch don't both contain a point on
  // their shared edge.
  return local.x >= d.x && local.x < d.z && local.y >= d.y && local.y < d.w;
}

// ---- Anchors ----

void UIWidget::SetAnchor(GameObject* target, float left, float bottom, float right, float top) {
  SetAnchorSide(Left, target, 0, left);
  SetAnchorSide(Bottom, target, 0, bottom);
  SetAnchorSide(Right, target, 1, right);
  SetAnchorSide(Top, target, 1, top);
  UpdateAnchors();
}

void UIWidget::SetAnchorSide(Side side, GameObject* target, float relative, float absolute) {
  AnchorPoint& a = anchors_[side];
  a.target = target;
  // Decided here once: a target that goes away later leaves this false, so the side doesn't jump
  // to the screen's edge.
  a.screen = target == nullptr;
  a.relative = relative;
  a.absolute = absolute;
}

// Only drops the anchors; size and position stay as last placed.
void UIWidget::ClearAnchors() {
  for (auto& a : anchors_) a = AnchorPoint{};
}

bool UIWidget::isAnchored() const {
  return std::any_of(anchors_.begin(), anchors_.end(), [](const AnchorPoint& a) { return a.set(); });
}

// Gives the target's bounding box along the axes of this widget's parent, so a rotated target
// counts with its full extent. `out` is written only on success.
bool UIWidget::TargetRect(const AnchorPoint& a, Rect& out) const {
  std::array<Vector3, 4> corners;
  if (a.screen) {
    UICamera* uic = UICamera::FindCameraForLayer(gameObject()->layer());
    Camera* cam = uic ? uic->cachedCamera() : nullptr;
    if (!cam) return false;
    corners = {cam->ViewportToWorldPoint({0, 0, 0}), cam->ViewportToWorldPoint({0, 1, 0}),
               cam->ViewportToWorldPoint({1, 1, 0}), cam->ViewportToWorldPoint({1, 0, 0})};
  } else if (GameObject* go = a.target.get()) {
    if (auto* w = go->GetComponent<UIWidget>()) {
      corners = w->worldCorners();
    } else if (auto* p = go->GetComponent<UIPanel>()) {
      corners = p->worldCorners();
    } else {
      // A target with neither widget nor panel is a single point: its rectangle has no size, so
      // `relative` has no effect and only `absolute` counts.
      Vector3 pos = go->transform()->position();
      corners = {pos, pos, pos, pos};
    }
  } else {
    return false;  // the target is gone: keep the last placement
  }
  Transform* parent = transform()->parent();
  Vector2 mn{INFINITY, INFINITY}, mx{-INFINITY, -INFINITY};
  for (auto& c : corners) {
    Vector3 l = parent ? parent->InverseTransformPoint(c) : c;
    mn = Vector2::Min(mn, {l.x, l.y});
    mx = Vector2::Max(mx, {l.x, l.y});
  }
  out = Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
  return true;
}

void UIWidget::UpdateAnchors() {
  if (!isAnchored()) return;
  Vector3 pos = transform()->localPosition();
  Vector3 scale = transform()->localScale();
  Vector2 o = pivotOffset();
  // A zero scale counts as 1, because the sizes below are divided by it.
  float sx = scale.x != 0 ? scale.x : 1, sy = scale.y != 0 ? scale.y : 1;
  // Current edges in the parent's space.
  float left = pos.x - o.x * width_ * sx, right = left + width_ * sx;
  float bottom = pos.y - o.y * height_ * sy, top = bottom + height_ * sy;
  Rect r;
  // `r` is shared by the four sides, and each reads it only right after its own TargetRect has
  // succeeded.
  bool hasL = anchors_[Left].set() && TargetRect(anchors_[Left], r);
  // On a target spanning 0 to 200, relative 0.5 with absolute -10 gives 90.
  if (hasL) left = r.xMin() + r.width * anchors_[Left].relative + anchors_[Left].absolute;
  bool hasR = anchors_[Right].set() && TargetRect(anchors_[Right], r);
  if (hasR) right = r.xMin() + r.width * anchors_[Right].relative + anchors_[Right].absolute;
  bool hasB = anchors_[Bottom].set() && TargetRect(anchors_[Bottom], r);
  if (hasB) bottom = r.yMin() + r.height * anchors_[Bottom].relative + anchors_[Bottom].absolute;
  bool hasT = anchors_[Top].set() && TargetRect(anchors_[Top], r);
  if (hasT) top = r.yMin() + r.height * anchors_[Top].relative + anchors_[Top].absolute;
  // A side alone moves the widget and keeps its size.
  if (hasL && !hasR) right = left + width_ * sx;
  if (hasR && !hasL) left = right - width_ * sx;
  if (hasB && !hasT) top = bottom + height_ * sy;
  if (hasT && !hasB) bottom = top - height_ * sy;
  // Sizes are whole numbers, and edges that cross give 0 instead of a negative size.
  width_ = std::max(0, static_cast<int>(std::lround((right - left) / sx)));
  height_ = std::max(0, static_cast<int>(std::lround((top - bottom) / sy)));
  // Rebuilt from the left edge and the rounded width, so rounding shows at the right: edges 0 and
  // 100.4 at scale 1 give width 100, ending at 100. The same holds for bottom and top.
  pos.x = left + o.x * width_ * sx;
  pos.y = bottom + o.y * height_ * sy;
  transform()->SetLocalPosition(pos);
}

// The offsets have to move too, or the next UpdateAnchors would pull the widget back. Moving the
// position serves the sides without an anchor; the anchored ones are recomputed from their
// offsets, so the move isn't counted twice.
void UIWidget::MoveAnchored(Vector3 delta) {
  for (int s : {Left, Right}) anchors_[s].absolute += delta.x;
  for (int s : {Bottom, Top}) anchors_[s].absolute += delta.y;
  Vector3 p = transform()->localPosition();
  transform()->SetLocalPosition(p + delta);
  UpdateAnchors();
}

}  // namespace engine::ui
