/*
 * Subscribes to a control on the same object and turns its events into active-flag changes
 * elsewhere; the button link subscribes in Start, the toggle link in Awake.
 */
#include "ui/widgets/UIToggledComponents2.h"

#include "foundation/engine/SceneObjectExtension.h"
#include "platform/engine/Log.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIToggle.h"

namespace Korvi {

void UIButtonToggleTarget::Start() {
  auto* button = GetComponent<engine::ui::UIButton>();
  // A target missing at this point means no subscription, so one assigned later gets no clicks.
  if (!button || !target) return;
  engine::ui::EventDelegate::Add(button->onClick, engine::ui::WeakCall(this, &UIButtonToggleTarget::OnClick_Toggle));
}

void UIButtonToggleTarget::OnClick_Toggle() {
  if (target) SceneObjectExtension::ToggleActive(target.get());
}

void UIToggledComponents2::Awake() {
  auto* toggle = GetComponent<engine::ui::UIToggle>();
  if (!toggle) {
    engine::Log::Error("[UIToggledComponents2] a UIToggle is required on " + gameObject()->name());
    return;
  }
  engine::ui::EventDelegate::Add(toggle->onChange, engine::ui::WeakCall(this, &UIToggledComponents2::Toggle));
}

void UIToggledComponents2::Toggle() {
  // Without a current toggle there is no state to read.
  if (!enabled() || !engine::ui::UIToggle::current) return;
  const bool on = engine::ui::UIToggle::current->value();
  for (const auto& go : activate)
    if (go) SceneObjectExtension::ToggleActive(go.get(), on);
  // Runs second, so an object in both lists ends up inactive while the toggle is on.
  for (const auto& go : deactivate)
    if (go) SceneObjectExtension::ToggleActive(go.get(), !on);
}

}  // namespace Korvi
