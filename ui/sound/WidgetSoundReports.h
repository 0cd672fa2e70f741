#pragma once
// How the widget sound components (SoundKitPlayUI, UIPlaySoundKit) take the
// UI camera's touch reports. Both name their triggers alike (OnClick,
// OnMouseOver, OnMouseOut, OnPress, OnRelease), keep the last hover or press
// state, and play when their canPlay allows:
// - hover and press: a component that waits for the start (OnMouseOver,
//   OnPress) ignores a report equal to the last one and keeps the new one,
//   so two entering reports in a row play once;
// - selection: handled as hover when it ends, or while the player steers by
//   game controller (a desktop mouse never does).
//
// Derived provides `trigger`, `canPlay()`, `Play()` and `touchState()`, the
// stored last state.

#include "framework/device/VibrationPlayUI.h"
#include "platform/engine/Component.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIEventReceiver.h"

namespace Korvi {

/// A widget-toolkit button on the component's object, if any, is enabled.
inline bool WidgetButtonAllows(const engine::Component& component) {
  const auto* button = component.GetComponent<engine::ui::UIButton>();
  return button == nullptr || button->isEnabled();
}

template <class Derived>
class WidgetSoundReports : public engine::ui::UIEventReceiver {
 public:
  void OnHover(bool over) override {
    using Trigger = typename Derived::Trigger;
    Derived& self = static_cast<Derived&>(*this);
    if (!TakeReport(self.trigger == Trigger::OnMouseOver, over)) return;
    if (self.canPlay() && self.trigger == (over ? Trigger::OnMouseOver : Trigger::OnMouseOut)) self.Play();
  }
  void OnPress(bool pressed) override {
    using Trigger = typename Derived::Trigger;
    Derived& self = static_cast<Derived&>(*this);
    if (!TakeReport(self.trigger == Trigger::OnPress, pressed)) return;
    if (self.canPlay() && self.trigger == (pressed ? Trigger::OnPress : Trigger::OnRelease)) self.Play();
  }
  void OnClick() override {
    Derived& self = static_cast<Derived&>(*this);
    if (self.canPlay() && self.trigger == Derived::Trigger::OnClick) self.Play();
  }
  void OnSelect(bool selected) override {
    if (static_cast<Derived&>(*this).canPlay() && (!selected || VibrationPlayUI::IsControllerScheme()))
      OnHover(selected);
  }

 private:
  bool TakeReport(bool deduplicates, bool report) {
    if (!deduplicates) return true;
    bool& last = static_cast<Derived&>(*this).touchState();
    if (report == last) return false;
    last = report;
    return true;
  }
};

}  // namespace Korvi
