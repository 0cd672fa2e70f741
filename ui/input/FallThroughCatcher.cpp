/*
 * Keeps the drag and pinch flags between notifications: OnDrag chooses by finger count between a
 * plain drag and PinchStep, and a pinch opened there is closed by OnPress on a release.
 */
#include "ui/input/FallThroughCatcher.h"

#include "platform/widgets/UICamera.h"

namespace Korvi {

using engine::ui::UICamera;

void FallThroughCatcher::Awake() { UICamera::SetFallThrough(gameObject()); }

void FallThroughCatcher::OnPress(bool pressed) {
  isPressing = pressed;
  onPress.Raise(pressed);
  if (pressed) {
    onPressStart.Raise();
    return;
  }
  onPressEnd.Raise();
  // A release that still leaves two input sources counted keeps the pinch running.
  if (isRunningPinch && UICamera::CountInputSources() <= 1) {
    isRunningPinch = false;
    onPinchEnd.Raise();
  }
}

void FallThroughCatcher::OnDrag(engine::Vector2 delta) {
  if (!isRunningDrag) {
    isRunningDrag = true;
    return;
  }
  if (UICamera::CountInputSources() < 2)
    onDrag.Raise(delta);
  else
    PinchStep();
}

void FallThroughCatcher::OnDragEnd() {
  isRunningDrag = false;
  onDragEnd.Raise();
}

void FallThroughCatcher::PinchStep() {
  const auto first = UICamera::GetTouch(0), second = UICamera::GetTouch(1);
  if (!first || !second) return;
  const float distance = engine::Vector2::Distance(first->position, second->position);
  if (!isRunningPinch) {
    isRunningPinch = true;
    initialDistanceOfPinch = distance;
    onPinchStart.Raise();
  }
  // With a starting distance of 100, fingers now 150 apart raise 1.5.
  onPinch.Raise(initialDistanceOfPinch > 0 ? distance / initialDistanceOfPinch : 1.0f);
}

}  // namespace Korvi
