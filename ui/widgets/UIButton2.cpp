/*
 * Extends the toolkit button's state change: the base class applies its own look first, then child
 * objects are switched to match the state. Both classes do this in SetState, so a state set from
 * OnDisable also updates the children.
 */
#include "ui/widgets/UIButton2.h"

#include "foundation/engine/SceneObjectExtension.h"
#include "platform/widgets/Tweeners.h"

namespace Korvi {

using engine::ui::ButtonState;

void UIButton2::SetState(ButtonState state, bool immediate) {
  UIButton::SetState(state, immediate);
  if (normalWidget) SceneObjectExtension::ToggleActive(normalWidget.get(), state != ButtonState::Disabled);
  // Without a disabledWidget, a disabled button still hides normalWidget and shows nothing in its
  // place.
  if (disabledWidget) SceneObjectExtension::ToggleActive(disabledWidget.get(), state == ButtonState::Disabled);
}

void UIButton2::OnDisable() {
  // Comes before the early return, so a touch is released whatever the state.
  ReleaseTouch();
  if (!initialised() || state() == ButtonState::Normal || state() == ButtonState::Disabled) return;
  SetState(ButtonState::Normal, true);
  if (auto* tween = target()->GetComponent<engine::ui::TweenColor>()) {
    tween->SetValue(defaultColor());
    tween->SetEnabled(false);
  }
}

void UIButtonWidget::SetState(ButtonState state, bool immediate) {
  UIButton::SetState(state, immediate);
  // Hiding comes before showing, so an object assigned to several slots still ends up active when
  // it is the chosen one.
  for (engine::GameObject* go : {normalWidget.get(), hoverWidget.get(), pressedWidget.get(), disabledWidget.get()})
    if (go) go->SetActive(false);
  engine::GameObject* shown = nullptr;
  switch (state) {
    case ButtonState::Normal:
      shown = normalWidget.get();
      break;
    case ButtonState::Hover:
      shown = hoverWidget ? hoverWidget.get() : normalWidget.get();
      break;
    case ButtonState::Pressed:
      shown = pressedWidget ? pressedWidget.get() : normalWidget.get();
      break;
    case ButtonState::Disabled:
      shown = disabledWidget ? disabledWidget.get() : normalWidget.get();
      break;
  }
  if (shown) shown->SetActive(true);
}

}  // namespace Korvi
