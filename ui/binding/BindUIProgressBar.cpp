/*
 * Brings a bound number into range and hands it to Show, which sets the bar directly or starts a
 * tween. With a tween, the first value is snapped into place and isInited records that; later ones
 * run from the bar's present value, so a change during a tween carries on from there.
 */
#include "ui/binding/BindUIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "foundation/text/CompositeFormat.h"
#include "ui/binding/BindingGuard.h"

namespace Korvi {

using BindingGuard::Require;

float BindUIProgressBar::TweenDuration(float change) const {
  return BindingGuard::TweenLength(change, duration, amountPerDuration, durationMin, durationMax);
}

void BindUIProgressBar::Show(float v) {
  engine::ui::UIProgressBar* bar = Require(uiProgress);
  if (!tweenProgress) {
    if (bar->value() != v) bar->SetValue(v);
    return;
  }
  TweenProgressBar* tween = tweenProgress.get();
  // A tween with no slider of its own gets this bar before it is snapped or started.
  if (!tween->slider) tween->slider = bar;
  if (!isInited) {
    BindingGuard::SnapAtEnd(tween, v);
    isInited = true;
    return;
  }
  float current = bar->value();
  TweenProgressBar::Begin(tween->gameObject(), TweenDuration(v - current), current, v);
}

void BindUIProgressBar::OnValueChanged(float value) {
  // Inverted before clamping, so the result stays in range: 1.3 reversed gives -0.3, which becomes
  // 0.
  float v = std::clamp(reversed ? 1 - value : value, 0.0f, 1.0f);
  if (BindingGuard::Run([&] { Show(v); },
                        [&] {
                          return Format(
                              "[BindUIProgressBar] OnValueChanged:: gameObject == null / {0} / {1:0.00} ({2:0.00})",
                              BindingGuard::Describe(this, "BindUIProgressBar"), value, v);
                        }))
    currValue = v;
}

}  // namespace Korvi
