/*
 * Plays the record when the trigger matches a lifecycle callback or a value change. Start launches
 * a coroutine that subscribes to the toggle and the counter, and both change handlers pass
 * canPlay, the trigger and the optional value test before the delayed play.
 */
#include "ui/sound/SoundKitPlayUI.h"

#include "framework/time/RoutineUtil.h"
#include "framework/time/TaskUtil.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIToggle.h"

namespace Korvi {

bool SoundKitPlayUI::canPlay() const { return enabled() && (passCheckEnabled || WidgetButtonAllows(*this)); }

void SoundKitPlayUI::Awake() {
  if (canPlay() && trigger == Trigger::OnAwake) Play();
}

void SoundKitPlayUI::Start() {
  if (canPlay() && trigger == Trigger::OnStart) Play();
  // Subscribes whatever the trigger is, because the handlers test it at each change.
  StartCoroutine(HookUpChanges());
}

engine::Routine SoundKitPlayUI::HookUpChanges() {
  co_await RoutineUtil::waitForEndOfFrame;
  // The change lists live on other components and may outlive this one.
  if (auto* toggle = GetComponent<engine::ui::UIToggle>())
    engine::ui::EventDelegate::Add(toggle->onChange, engine::ui::WeakCall(this, &SoundKitPlayUI::OnToggleChanged));
  if (auto counter = VibrationPlayUI::CounterLookup(gameObject()))
    counter->addOnChange(engine::ui::WeakCall(this, &SoundKitPlayUI::OnCounterChanged));
}

void SoundKitPlayUI::OnEnable() {
  if (trigger == Trigger::OnEnabled) Play();
}

void SoundKitPlayUI::OnDisable() {
  if (trigger == Trigger::OnDisabled) Play();
}

void SoundKitPlayUI::OnToggleChanged() {
  if (!canPlay() || trigger != Trigger::OnChange) return;
  if (checkChangedValue) {
    auto* toggle = GetComponent<engine::ui::UIToggle>();
    if (toggle == nullptr || toggle->value() != changedValueBool) return;
  }
  PlayAfterEventDelay();
}

void SoundKitPlayUI::OnCounterChanged() {
  if (!canPlay() || trigger != Trigger::OnChange) return;
  if (checkChangedValue) {
    auto counter = VibrationPlayUI::CounterLookup(gameObject());
    // The match is exact: with changedValueFloat at 1, a counter at 0.99 plays nothing.
    if (!counter || counter->value() != changedValueFloat) return;
  }
  PlayAfterEventDelay();
}

void SoundKitPlayUI::PlayAfterEventDelay() {
  if (eventDelay <= 0) {
    Play();
    return;
  }
  // Play does not ask canPlay itself, so the answer given before the wait stands.
  TaskUtil::DelayCall(eventDelay, engine::ui::WeakCall(this, &SoundKitPlayUI::Play));
}

}  // namespace Korvi
