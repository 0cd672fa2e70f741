/*
 * Turns a bound flag into one switch on a target, with inversion and error handling kept in one
 * place. Each OnValueChanged passes its class name and a small action to ApplyGuarded, which runs
 * the action under BindingGuard::Run. The target is fetched through Require inside that action, so
 * a standard exception raised there ends in the log instead of leaving the binder.
 */
#include "ui/binding/BindFlags.h"

#include "foundation/engine/SceneObjectExtension.h"
#include "foundation/text/CompositeFormat.h"
#include "ui/binding/BindingGuard.h"
#include "ui/widgets/WidgetKitExtension.h"

namespace Korvi {

using BindingGuard::Require;

void BindFlag::ApplyGuarded(bool value, const char* className, const std::function<void(bool)>& apply) {
  // With reversed set, a bound true reaches the action as false; the log line shows both values.
  bool effective = reversed ? !value : value;
  // Capturing locals by reference works because Run calls both lambdas before it returns.
  BindingGuard::Run([&] { apply(effective); },
                    [&] {
                      return Format(
                          std::string("[") + className + "] OnValueChanged:: gameObject == null / {0} / {1} ({2})",
                          BindingGuard::Describe(this, className), value, effective);
                    });
}

void BindSceneObjectToggle::OnValueChanged(bool value) {
  ApplyGuarded(value, "BindSceneObjectToggle",
               [this](bool on) { SceneObjectExtension::ToggleActive(Require(go), on); });
}

void BindUIButton::OnValueChanged(bool value) {
  ApplyGuarded(value, "BindUIButton", [this](bool on) {
    engine::ui::UIButton* button = Require(uiButton);
    switch (controlType) {
      case ControlType::toggleActive:
        WidgetKitExtension::ToggleActive(button, on);
        break;
      case ControlType::toggleEnable:
        button->SetIsEnabled(on);
        break;
    }
  });
}

void BindUISpan::OnValueChanged(bool value) {
  ApplyGuarded(value, "BindUISpan", [this](bool on) { Require(uiSpan)->Apply(on); });
}

void BindUIToggle::OnValueChanged(bool value) {
  ApplyGuarded(value, "BindUIToggle", [this](bool on) {
    engine::ui::UIToggle* toggle = Require(uiToggle);
    // A toggle already at the wanted value is not set again.
    if (toggle->value() != on) toggle->Set(on);
  });
}

}  // namespace Korvi
