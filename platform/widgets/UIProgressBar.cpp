/*
 * Turns a value between 0 and 1 into the size, fill and position of widgets, and turns touch
 * positions back into such a value. Presses and drags go through ScreenToValue into SetValue,
 * which clamps and snaps, redraws through the virtual ForceUpdate and then runs the change list.
 * The scroll bar replaces the drawing step with its own, so the same value path slides a bar along
 * a track.
 */
#include "platform/widgets/UIProgressBar.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UISprite.h"

namespace engine::ui {

UIProgressBar* UIProgressBar::current = nullptr;

void UIProgressBar::SetValue(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  // Snapping splits the range into numberOfSteps - 1 intervals: with 5 steps, 0.6 becomes
  // round(2.4) / 4 = 0.5. A count of 1 would divide by zero.
  if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
  if (v == value_) return;
  value_ = v;
  ForceUpdate();
  // Listeners find the bar through current; putting the earlier one back keeps it right for an
  // outer list when a listener changes another bar.
  UIProgressBar* previous = current;
  current = this;
  EventDelegate::Execute(onChange);
  current = previous;
}

void UIProgressBar::ForceUpdate() {
  UIWidget* fg = foregroundWidget.get();
  if (fg) {
    if (auto* s = dynamic_cast<UISprite*>(fg); s && s->type == SpriteType::Filled) {
      s->fillDirection = isHorizontal() ? engine::FillDirection::Horizontal : engine::FillDirection::Vertical;
      s->invert = isInverted();
      s->fillAmount = value_;
    } else {
      UIWidget* bg = backgroundWidget.get();
      // Measured once: without a background the foreground is its own reference, and its size is
      // overwritten below. A length of 200 at value 0.25 becomes 50.
      if (fullSize_ < 0)
        fullSize_ = bg ? (isHorizontal() ? bg->width() : bg->height()) : (isHorizontal() ? fg->width() : fg->height());
      int len = static_cast<int>(std::lround(fullSize_ * value_));
      if (isHorizontal())
        fg->SetWidth(len);
      else
        fg->SetHeight(len);
    }
  }
  if (Transform* t = thumb.get()) {
    if (UIWidget* bg = backgroundWidget ? backgroundWidget.get() : fg) {
      Vector4 d = bg->drawingDimensions();
      float v = isInverted() ? 1 - value_ : value_;
      Vector3 local = isHorizontal() ? Vector3{d.x + (d.z - d.x) * v, (d.y + d.w) / 2, 0}
                                     : Vector3{(d.x + d.z) / 2, d.y + (d.w - d.y) * v, 0};
      Vector3 world = bg->transform()->TransformPoint(local);
      t->SetPosition(world);
    }
  }
}

// The result may lie outside 0 to 1, since SetValue clamps it. Without a widget or camera the
// current value comes back.
float UIProgressBar::ScreenToValue(Vector2 screen) const {
  UIWidget* bg = backgroundWidget ? backgroundWidget.get() : foregroundWidget.get();
  UICamera* uic = bg ? UICamera::FindCameraForLayer(bg->gameObject()->layer()) : nullptr;
  if (!bg || !uic || !uic->cachedCamera()) return value_;
  Vector3 world = uic->cachedCamera()->ScreenToWorldPoint({screen.x, screen.y, 0});
  Vector3 local = bg->transform()->InverseTransformPoint(world);
  Vector4 d = bg->drawingDimensions();
  float v =
      isHorizontal() ? (local.x - d.x) / std::max(1e-6f, d.z - d.x) : (local.y - d.y) / std::max(1e-6f, d.w - d.y);
  return isInverted() ? 1 - v : v;
}

void UISlider::Awake() {
  if (UIWidget* bg = backgroundWidget.get()) bg->raycastTarget = true;
  if (auto* w = GetComponent<UIWidget>()) w->raycastTarget = true;
}
void UISlider::OnPress(bool pressed) {
  if (pressed) SetValue(ScreenToValue(UICamera::lastTouchPosition()));
}
// Uses the absolute touch position, not the delta, so clamping and snapping cause no drift.
void UISlider::OnDrag(Vector2) { SetValue(ScreenToValue(UICamera::lastTouchPosition())); }

void UIScrollBar::SetBarSize(float s) {
  barSize_ = std::clamp(s, 0.0f, 1.0f);
  ForceUpdate();
}

void UIScrollBar::ForceUpdate() {
  UIWidget* fg = foregroundWidget.get();
  UIWidget* bg = backgroundWidget.get();
  if (!fg || !bg) return;
  // The bar covers barSize of the track and slides over the rest.
  Vector4 d = bg->drawingDimensions();
  float v = isInverted() ? 1 - value_ : value_;
  if (isHorizontal()) {
    float track = d.z - d.x, len = track * barSize_;
    fg->SetWidth(static_cast<int>(std::lround(len)));
    // Places the pivot, not the edge: on a track from 0 to 200 with barSize 0.25 and value 0.5,
    // the bar is 50 long, starts at 75, and a pivot offset of 0.5 gives x = 100.
    float x = d.x + (track - len) * v + len * fg->pivotOffset().x;
    Vector3 world = bg->transform()->TransformPoint({x, (d.y + d.w) / 2, 0});
    fg->transform()->SetPosition(world);
  } else {
    float track = d.w - d.y, len = track * barSize_;
    fg->SetHeight(static_cast<int>(std::lround(len)));
    float y = d.y + (track - len) * v + len * fg->pivotOffset().y;
    Vector3 world = bg->transform()->TransformPoint({(d.x + d.z) / 2, y, 0});
    fg->transform()->SetPosition(world);
  }
}

void UIScrollBar::Awake() {
  if (UIWidget* bg = backgroundWidget.get()) bg->raycastTarget = true;
  if (auto* w = GetComponent<UIWidget>()) w->raycastTarget = true;
}
void UIScrollBar::OnPress(bool pressed) {
  if (pressed) SetValue(ScreenToValue(UICamera::lastTouchPosition()));
}
void UIScrollBar::OnDrag(Vector2) { SetValue(ScreenToValue(UICamera::lastTouchPosition())); }

}  // namespace engine::ui
