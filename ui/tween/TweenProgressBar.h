#pragma once
// Tweeners of a progress bar's or slider's value: per sample the control shows
// from + clamp(f, 0, 1) x (to - from). When disabled they show `to` first, so a
// tween cut short still leaves the control at its end value.

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UITweener.h"

namespace Korvi {

template <class Control>
class TweenControlValue : public engine::ui::UITweener {
 public:
  float from = 0;
  float to = 0;
  engine::Ref<Control> slider;  // weak

  /// The driven control's value (0 without one).
  float value() const { return slider ? slider->value() : 0.0f; }
  /// Sets both the tween's factor and the control's value.
  void SetValue(float v) {
    SetTweenFactor(v);
    if (slider) slider->SetValue(v);
  }

  // The control is found as soon as the tween exists, so a Begin can read its value; it is
  // set to `from` only before the first step, after a Begin has chosen `from`.
  void Awake() override {
    if (!slider) slider = GetComponent<Control>();
  }
  void Start() override {
    if (slider) slider->SetValue(from);
  }
  void OnDisable() override {
    if (slider) slider->SetValue(to);
  }

 protected:
  void OnUpdate(float f, bool) override {
    if (slider) slider->SetValue(from + std::clamp(f, 0.0f, 1.0f) * (to - from));
  }

  template <class T>
  static T* BeginFromTo(engine::GameObject* go, float duration, float fromValue, float toValue) {
    auto* t = UITweener::Begin<T>(go, duration);
    t->SetValue(fromValue);
    t->from = fromValue;
    t->to = toValue;
    return engine::ui::UITweener::FinishIfInstant(t, duration);
  }
  template <class T>
  static T* BeginTo(engine::GameObject* go, float duration, float toValue) {
    auto* t = UITweener::Begin<T>(go, duration);
    t->from = t->value();
    t->to = toValue;
    return engine::ui::UITweener::FinishIfInstant(t, duration);
  }
  /// Restart on the control's object; from the value of the control the tween drove, and
  /// the given control driven from then on.
  template <class T>
  static T* BeginControl(Control* control, float duration, float toValue) {
    auto* t = UITweener::Begin<T>(control->gameObject(), duration);
    t->from = t->slider ? t->slider->value() : control->value();
    t->to = toValue;
    t->slider = control;
    return t;
  }
  template <class T>
  static T* BeginBySpeed(Control* control, float toValue, float speed, float maxDuration) {
    auto* t = BeginControl<T>(control, 1, toValue);
    if (speed < 0) return engine::ui::UITweener::FinishIfInstant(t, 0);
    t->duration = std::max(0.1f, std::min(std::fabs(t->to - t->from) / speed, maxDuration));
    return t;
  }
};

class TweenProgressBar : public TweenControlValue<engine::ui::UIProgressBar> {
 public:
  static TweenProgressBar* Begin(engine::GameObject* go, float duration, float fromValue, float toValue) {
    return BeginFromTo<TweenProgressBar>(go, duration, fromValue, toValue);
  }
  static TweenProgressBar* Begin(engine::GameObject* go, float duration, float toValue) {
    return BeginTo<TweenProgressBar>(go, duration, toValue);
  }
  static TweenProgressBar* Begin(engine::ui::UIProgressBar* bar, float duration, float toValue) {
    return engine::ui::UITweener::FinishIfInstant(BeginControl<TweenProgressBar>(bar, duration, toValue), duration);
  }
  /// Lasts |to - from| / speed, at most maxDuration and at least 0.1 s; a negative speed ends at once.
  static TweenProgressBar* Begin(engine::ui::UIProgressBar* bar, float toValue, float speed, float maxDuration) {
    return BeginBySpeed<TweenProgressBar>(bar, toValue, speed, maxDuration);
  }
};

class TweenSlider : public TweenControlValue<engine::ui::UISlider> {
 public:
  static TweenSlider* Begin(engine::ui::UISlider* slider, float duration, float toValue) {
    return engine::ui::UITweener::FinishIfInstant(BeginControl<TweenSlider>(slider, duration, toValue), duration);
  }
  static TweenSlider* Begin(engine::ui::UISlider* slider, float toValue, float speed, float maxDuration) {
    return BeginBySpeed<TweenSlider>(slider, toValue, speed, maxDuration);
  }
};

}  // namespace Korvi
