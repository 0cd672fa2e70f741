/*
 * Moves a panel's content in response to touches, the wheel, momentum and scroll bars, and brings
 * it back inside the clip region. Drags, flings and bar changes all end in MoveRelative, which
 * shifts the transform and clip offset together and then refreshes the bars. Press and Drag gather
 * motion, LateUpdate turns it into a velocity and later plays out the fling, and ConstrainOffset
 * tells how far the content is out of place. The ignoreBars_ flag stops the view and its bars from
 * driving each other in a loop.
 */
#include "platform/widgets/UIScrollView.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/SpringPanel.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIWidget.h"
#include "platform/widgets/UIWrapContent.h"

namespace engine::ui {

namespace {
constexpr float kStopSpeed = 1.0f;  // local units per second below which a fling has ended
}

UIPanel* UIScrollView::panel() const { return GetComponent<UIPanel>(); }

// Recomputed on each call by walking the hierarchy, so callers in this file keep the result in a
// local. With no widgets found, the result is a default Bounds.
Bounds UIScrollView::bounds() const {
  UIPanel* p = panel();
  if (!p) return {};
  bool any = false;
  Vector3 mn, mx;
  // Walk the content without building a list: every active widget below the panel. Rows of a
  // wrap content count even while culled, or content flung past its end would have no bounds.
  auto visit = [&](auto&& self, Transform* t) -> void {
    GameObject* go = t->gameObject();
    bool wrapRow = t->parent() && t->parent()->gameObject()->GetComponent<UIWrapContent>();
    if (!go->activeSelf() && !wrapRow) return;
    // A widget on the panel's own object is left out, as it is not content. Corners are converted
    // one by one, so scaled or rotated widgets are measured correctly.
    if (t != p->transform())
      if (auto* w = go->GetComponent<UIWidget>(); w && (w->enabled() || wrapRow))
        for (const Vector3& c : w->worldCorners()) {
          Vector3 l = p->transform()->InverseTransformPoint(c);
          mn = any ? Vector3::Min(mn, l) : l;
          mx = any ? Vector3::Max(mx, l) : l;
          any = true;
        }
    for (Transform* c : t->children()) self(self, c);
  };
  visit(visit, p->transform());
  Bounds b;
  if (any) b.SetMinMax(mn, mx);
  return b;
}

bool UIScrollView::canMoveHorizontally() const {
  if (movement == Movement::Vertical) return false;
  UIPanel* p = panel();
  // Unless disableDragIfFits is set, the axis is movable even when the content fits; the small
  // margin absorbs rounding in the measured size.
  return !disableDragIfFits || !p || bounds().size().x > p->finalClipRegion().z + 0.001f;
}

bool UIScrollView::canMoveVertically() const {
  if (movement == Movement::Horizontal) return false;
  UIPanel* p = panel();
  return !disableDragIfFits || !p || bounds().size().y > p->finalClipRegion().w + 0.001f;
}

Vector3 UIScrollView::ScreenToLocalDelta(Vector2 d) const {
  UICamera* uic = UICamera::FindCameraForLayer(gameObject()->layer());
  Camera* cam = uic ? uic->cachedCamera() : nullptr;
  if (!cam) return {d.x, d.y, 0};
  // Subtracting two converted points cancels the camera's position and leaves a pure offset. The
  // parent's space is used because localPosition, which the offset is added to, is measured there.
  Vector3 a = cam->ScreenToWorldPoint({0, 0, 0}), b = cam->ScreenToWorldPoint({d.x, d.y, 0});
  Transform* parent = transform()->parent();
  if (!parent) return b - a;
  Vector3 la = parent->InverseTransformPoint(a), lb = parent->InverseTransformPoint(b);
  return {lb.x - la.x, lb.y - la.y, 0};
}

Vector3 UIScrollView::ConstrainOffset() const {
  UIPanel* p = panel();
  if (!p || !p->hasClipRegion()) return {};
  Bounds b = bounds();
  if (b.size() == Vector3{}) return {};
  Vector3 o = p->CalculateConstrainOffset({b.min().x, b.min().y}, {b.max().x, b.max().y});
  if (!canMoveHorizontally()) o.x = 0;
  if (!canMoveVertically()) o.y = 0;
  return o;
}

void UIScrollView::MoveRelative(Vector3 delta) {
  delta.z = 0;
  transform()->SetLocalPosition(transform()->localPosition() + delta);
  // The opposite shift holds the region still on screen: moving the content up by 10 lowers the
  // clip offset by 10.
  if (UIPanel* p = panel()) p->SetClipOffset(p->clipOffset() - Vector2{delta.x, delta.y});
  UpdateScrollbars();
}

void UIScrollView::DisableSpring() { SpringPanel::Stop(gameObject()); }

void UIScrollView::Press(bool pressed) {
  if (!isActiveAndEnabled()) return;
  if (pressed) {
    DisableSpring();
    pressed_ = true;
    dragStarted_ = false;
    momentum_ = velocity_ = frameDrag_ = dragTotal_ = {};
    return;
  }
  if (!pressed_) return;
  pressed_ = false;
  bool dragged = dragStarted_;
  dragStarted_ = false;
  if (dragged && onDragFinished) onDragFinished();
  // At the default 35 the factor is 1; 70 would double the release speed.
  momentum_ = dragEffect == DragEffect::None ? Vector3{} : velocity_ * (momentumAmount / 35.0f);
  if (!canMoveHorizontally()) momentum_.x = 0;
  if (!canMoveVertically()) momentum_.y = 0;
  velocity_ = {};
  if (UICenterOnChild* c = centerOnChild.get(); c && c->isActiveAndEnabled()) {
    momentum_ = {};
    c->Recenter();
    return;
  }
  // Content already outside is pulled back instead of flung, so momentum is dropped or it would
  // work against the spring.
  if (restrictWithinPanel && RestrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring)) momentum_ = {};
  moving_ = momentum_.magnitude() > kStopSpeed;
}

void UIScrollView::Drag(Vector2 screenDelta) {
  if (!pressed_ || !isActiveAndEnabled()) return;
  Vector3 d = ScreenToLocalDelta(screenDelta);
  if (!canMoveHorizontally()) d.x = 0;
  if (!canMoveVertically()) d.y = 0;
  // Movement on blocked axes alone does not count as a drag, so onDragStarted has not run and the
  // release will not run onDragFinished.
  if (d.x == 0 && d.y == 0) return;
  if (!dragStarted_) {
    dragStarted_ = true;
    if (onDragStarted) onDragStarted();
  }
  // Past an edge the content follows the finger at half speed.
  if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring) {
    // The offset points back inside, so a drag of opposite sign leads further out: with o.x = 5, a
    // d.x of -8 becomes -4, while +8 is kept whole.
    Vector3 o = ConstrainOffset();
    if ((o.x > 0 && d.x < 0) || (o.x < 0 && d.x > 0)) d.x *= 0.5f;
    if ((o.y > 0 && d.y < 0) || (o.y < 0 && d.y > 0)) d.y *= 0.5f;
  }
  frameDrag_ = frameDrag_ + d;
  dragTotal_ = dragTotal_ + d;
  draggedThisFrame_ = true;
  MoveRelative(d);
  if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring) RestrictWithinBounds(true);
}

void UIScrollView::Scroll(float delta) {
  if (!isActiveAndEnabled() || delta == 0) return;
  // A view that cannot move along the wheel's axis (a vertical list whose rows fit) is not pushed sideways.
  const bool vertical = canMoveVertically();
  if (!vertical && !canMoveHorizontally()) return;
  DisableSpring();
  Vector3 push = vertical ? Vector3{0, -delta, 0} : Vector3{delta, 0, 0};
  // Turns add up: with the default factor, a delta of 1 adds 250 units per second, downwards on a
  // vertical view.
  momentum_ = momentum_ + push * (scrollWheelFactor * 1000.0f);
  moving_ = true;
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
  return RestrictWithinBounds(instant, canMoveHorizontally(), canMoveVertically());
}

bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
  Vector3 o = ConstrainOffset();
  if (!horizontal) o.x = 0;
  if (!vertical) o.y = 0;
  // Offsets up to 0.01 count as inside, so rounding does not start another correction. True is
  // also returned when the spring has only just begun.
  if (o.magnitude() <= 0.01f) return false;
  if (instant || dragEffect != DragEffect::MomentumAndSpring) {
    MoveRelative(o);
  } else {
    SpringPanel* sp = SpringPanel::Begin(gameObject(), transform()->localPosition() + o, springStrength);
    sp->onFinished = engine::ui::WeakCall(this, &UIScrollView::UpdateScrollbars);
  }
  return true;
}

void UIScrollView::LateUpdate() {
  // Unscaled time lets flings run on while the game's time scale is zero.
  float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  // Drags within a frame are summed first, then blended half and half with the old velocity: 10
  // units in 0.02 s is 500 per second, so the velocity goes from 0 to 250, then 375 if repeated.
  if (pressed_) {
    // The release velocity is the recent drag speed; holding still lets it fade.
    if (draggedThisFrame_)
      velocity_ = Vector3::Lerp(velocity_, frameDrag_ * (1.0f / dt), 0.5f);
    else
      velocity_ = velocity_ * 0.5f;
    frameDrag_ = {};
    draggedThisFrame_ = false;
    return;
  }
  if (!moving_) return;
  if (momentum_.magnitude() > kStopSpeed) {
    MoveRelative(momentum_ * dt);
    // Exponential decay makes the slowdown independent of frame rate; a strength of 9 leaves about
    // 41% after 0.1 s.
    momentum_ = momentum_ * std::exp(-dampenStrength * dt);
    if (restrictWithinPanel) {
      Vector3 o = ConstrainOffset();
      if (o.magnitude() > 0.01f) {
        // Leaving the region ends the fling. moving_ stays set, so the next frame reaches the
        // stopping code below and runs onStoppedMoving.
        momentum_ = {};
        RestrictWithinBounds(false);
      }
    }
    if (onMomentumMove) onMomentumMove();
    return;
  }
  momentum_ = {};
  moving_ = false;
  if (UICenterOnChild* c = centerOnChild.get(); c && c->isActiveAndEnabled()) c->Recenter();
  if (onStoppedMoving) onStoppedMoving();
}

void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
  UIPanel* p = panel();
  if (!p) return;
  DisableSpring();
  Bounds b = bounds();
  Vector4 r = p->finalClipRegion();
  float viewLeft = r.x - r.z / 2, viewTop = r.y + r.w / 2;
  // Content smaller than the view has no range and is aligned to the left or top edge. For
  // example, with the view's top at 150 and height 300, content 500 tall with its top at 150 has a
  // range of 200, so y = 0.5 moves it up by 100.
  float rangeX = std::max(0.0f, b.size().x - r.z), rangeY = std::max(0.0f, b.size().y - r.w);
  Vector3 d;
  if (canMoveHorizontally() || movement != Movement::Vertical)
    d.x = viewLeft - std::clamp(x, 0.0f, 1.0f) * rangeX - b.min().x;
  if (canMoveVertically() || movement != Movement::Horizontal)
    d.y = viewTop + std::clamp(y, 0.0f, 1.0f) * rangeY - b.max().y;
  if (movement == Movement::Vertical) d.x = 0;
  if (movement == Movement::Horizontal) d.y = 0;
  // MoveRelative refreshes the bars; this holds that back when a bar is the source of the change.
  // The earlier flag is restored in case an outer call had set it.
  bool keep = ignoreBars_;
  ignoreBars_ = !updateScrollbars;
  MoveRelative(d);
  ignoreBars_ = keep;
}

void UIScrollView::ResetPosition() {
  momentum_ = {};
  Vector2 po = UIMath::GetPivotOffset(contentPivot);
  // Pivot offsets count up from the bottom but drag amounts count down from the top, hence the
  // flipped y.
  SetDragAmount(po.x, 1 - po.y, true);
}

void UIScrollView::UpdateScrollbars() {
  if (ignoreBars_) return;
  UIPanel* p = panel();
  if (!p) return;
  Bounds b = bounds();
  Vector4 r = p->finalClipRegion();
  // SetValue runs the bars' change lists, and the listeners added in Start would otherwise move
  // the content again.
  ignoreBars_ = true;
  if (UIProgressBar* h = horizontalScrollBar.get()) {
    float range = b.size().x - r.z;
    // The inverse of the SetDragAmount formula. Content 500 wide in a view of 300 gives a bar size
    // of 0.6, and a left edge 50 past the view's gives 50 / 200 = 0.25. Overshoot is clamped by
    // SetValue.
    float v = range > 0 ? ((r.x - r.z / 2) - b.min().x) / range : 0;
    if (auto* sb = dynamic_cast<UIScrollBar*>(h)) sb->SetBarSize(b.size().x > 0 ? r.z / b.size().x : 1);
    h->SetValue(v);
  }
  if (UIProgressBar* vb = verticalScrollBar.get()) {
    float range = b.size().y - r.w;
    float v = range > 0 ? (b.max().y - (r.y + r.w / 2)) / range : 0;
    if (auto* sb = dynamic_cast<UIScrollBar*>(vb)) sb->SetBarSize(b.size().y > 0 ? r.w / b.size().y : 1);
    vb->SetValue(v);
  }
  ignoreBars_ = false;
}

void UIScrollView::Start() {
  // The listeners hold a weak reference and test it, since a bar can outlive the view.
  Ref<UIScrollView> self = this;
  if (UIProgressBar* h = horizontalScrollBar.get())
    EventDelegate::Add(h->onChange, [self] {
      if (self && !self->ignoreBars_) self->SetDragAmount(UIProgressBar::current->value(), 0, false);
    });
  if (UIProgressBar* v = verticalScrollBar.get()) {
    // Value 0 must sit at the top to match SetDragAmount, where y = 0 shows the top of the
    // content.
    v->fillDirection = UIProgressBar::FillDirection::TopToBottom;
    EventDelegate::Add(v->onChange, [self] {
      if (self && !self->ignoreBars_) self->SetDragAmount(0, UIProgressBar::current->value(), false);
    });
  }
  UpdateScrollbars();
}

// ---- UIDragScrollView ----

void UIDragScrollView::Awake() {
  if (auto* w = GetComponent<UIWidget>()) w->raycastTarget = true;
}

UIScrollView* UIDragScrollView::target() {
  // The search repeats for as long as the reference is empty, so a widget placed under a view
  // later still finds it.
  if (!scrollView) scrollView = GetComponentInParent<UIScrollView>();
  return scrollView.get();
}

}  // namespace engine::ui
