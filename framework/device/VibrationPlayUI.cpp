/*
 * Plays a vibration when the widget event chosen by trigger occurs. Each handler filters by
 * trigger and most ask canPlay; then Play waits out eventDelay and PlayNow vibrates once or starts
 * a series. The delay and the series share one task, delayCall, so starting either replaces what
 * was pending. Toggle, counter and tween events arrive through callbacks that HookUp registers
 * after Start.
 */
#include "framework/device/VibrationPlayUI.h"

#include "framework/time/RoutineUtil.h"
#include "framework/time/TaskUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIToggle.h"
#include "platform/widgets/UITweener.h"

namespace Korvi {

using engine::ui::UIButton;
using engine::ui::UIToggle;
using engine::ui::UITweener;

// Relies on the touch triggers holding the values 1 to 5 in the enum.
bool VibrationPlayUI::isTouchAction() const {
  int t = static_cast<int>(trigger);
  return t >= 1 && t <= 5;
}

UITweener* VibrationPlayUI::FindTweener() {
  if (!uiTween) uiTween = GetComponent<UITweener>();
  return uiTween.get();
}

// passCheckEnabled skips the widget checks but not the component's own enabled state. A touch
// trigger without a button is allowed; an unfiltered OnChange needs a toggle or a counter to
// listen to.
bool VibrationPlayUI::canPlay() {
  if (!enabled()) return false;
  if (passCheckEnabled) return true;
  if (isTouchAction()) {
    auto* button = GetComponent<UIButton>();
    return button == nullptr || button->isEnabled();
  }
  if (trigger == Trigger::OnTweenEnd) return FindTweener() != nullptr;
  if (trigger == Trigger::OnChange && !checkChangedValue && GetComponent<UIToggle>() == nullptr)
    return CounterLookup(gameObject()).has_value();
  return true;
}

void VibrationPlayUI::OnClick() {
  if (canPlay() && trigger == Trigger::OnClick) Play();
}

void VibrationPlayUI::OnHover(bool over) {
  if (trigger == Trigger::OnPointerOver) {
    // Repeated reports of the same state are dropped. The state is stored before canPlay is asked,
    // so it stays right while playing is barred. OnPress reuses the flag, since only one trigger
    // is active.
    if (over == isOver) return;
    isOver = over;
  }
  if (canPlay() && ((trigger == Trigger::OnPointerOver && over) || (trigger == Trigger::OnPointerOut && !over))) Play();
}

void VibrationPlayUI::OnPress(bool pressed) {
  if (trigger == Trigger::OnPress) {
    if (pressed == isOver) return;
    isOver = pressed;
  }
  if (canPlay() && ((trigger == Trigger::OnPress && pressed) || (trigger == Trigger::OnRelease && !pressed))) Play();
}

void VibrationPlayUI::OnSelect(bool selected) {
  // Selection counts as hovering only under a controller scheme, but deselection is passed on
  // under any.
  if (canPlay() && (!selected || IsControllerScheme())) OnHover(selected);
}

void VibrationPlayUI::OnChangeBool() {
  if (!canPlay() || trigger != Trigger::OnChange) return;
  if (checkChangedValue) {
    auto* toggle = GetComponent<UIToggle>();
    if (toggle == nullptr || toggle->value() != changedValueBool) return;
  }
  Play();
}

void VibrationPlayUI::OnChangeFloat() {
  if (!canPlay() || trigger != Trigger::OnChange) return;
  if (checkChangedValue) {
    auto counter = CounterLookup(gameObject());
    if (!counter || counter->value() != changedValueFloat) return;
  }
  Play();
}

void VibrationPlayUI::OnTweenFinished() {
  if (canPlay() && trigger == Trigger::OnTweenEnd) Play();
}

void VibrationPlayUI::Play() {
  if (eventDelay > 0) {
    // A new event restarts the wait: with a delay of 0.5, events at 0 and 0.3 give one vibration
    // at 0.8.
    CancelDelayCall();
    delayCall = TaskUtil::DelayCall(eventDelay, engine::ui::WeakCall(this, &VibrationPlayUI::PlayNow));
  } else {
    PlayNow();
  }
}

void VibrationPlayUI::PlayNow() {
  if (repeat && repeatAmount >= 0) {
    // An amount of 3 gives three vibrations, 0 repeats practically without end, and a negative
    // amount falls through to a single one.
    repeatCount = repeatAmount == 0 ? INT_MAX : repeatAmount;
    SeriesStep();
  } else {
    VibrationControl::Vibrate(target, false);
  }
}

void VibrationPlayUI::SeriesStep() {
  // For a count of 3, steps one to three vibrate and the fourth ends the series here.
  if (repeatCount <= 0) return;
  --repeatCount;
  VibrationControl::Vibrate(target, false);
  CancelDelayCall();
  delayCall = TaskUtil::DelayCall(repeatDuration, engine::ui::WeakCall(this, &VibrationPlayUI::SeriesStep));
}

void VibrationPlayUI::CancelDelayCall() {
  if (delayCall) delayCall.Stop();
  delayCall = Task();
}

void VibrationPlayUI::Awake() {
  if (canPlay() && trigger == Trigger::OnCreated) Play();
}

void VibrationPlayUI::Start() {
  if (canPlay() && trigger == Trigger::OnStarted) Play();
  StartCoroutine(HookUp());
}

engine::Routine VibrationPlayUI::HookUp() {
  // Waits until the frame ends before looking up the widgets.
  co_await RoutineUtil::waitForEndOfFrame;
  // The lists hold this component weakly: they outlive it on the widgets.
  if (auto* toggle = GetComponent<UIToggle>())
    engine::ui::EventDelegate::Add(toggle->onChange, engine::ui::WeakCall(this, &VibrationPlayUI::OnChangeBool));
  if (auto counter = CounterLookup(gameObject()))
    counter->addOnChange(engine::ui::WeakCall(this, &VibrationPlayUI::OnChangeFloat));
  if (trigger == Trigger::OnTweenEnd) {
    if (auto* tween = FindTweener())
      tween->AddOnFinished(engine::ui::WeakCall(this, &VibrationPlayUI::OnTweenFinished));
  }
}

void VibrationPlayUI::OnEnable() {
  if (trigger == Trigger::OnEnabled) Play();
}

void VibrationPlayUI::OnDisable() {
  if (trigger == Trigger::OnDisabled) Play();
  // Ends a pending delay or a running series, so an endless repeat stops with the component.
  CancelDelayCall();
}

void VibrationPlayUI::OnDestroy() { CancelDelayCall(); }

}  // namespace Korvi
