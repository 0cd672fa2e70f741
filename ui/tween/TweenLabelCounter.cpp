/*
 * Begin stores the range and starts the tweener, whose samples reach OnUpdate; that computes the
 * count, writes the label and then reports a change. SetValue and the shorter Begin start from
 * currentCount, so a new target set midway continues from the number reached.
 */
#include "ui/tween/TweenLabelCounter.h"

#include <cmath>
#include <cstdlib>

#include "foundation/text/NumericExtension.h"
#include "ui/widgets/DisplayFormat.h"

namespace Korvi {

TweenLabelCounter* TweenLabelCounter::Begin(engine::GameObject* go, float duration, int fromValue, int toValue) {
  auto* t = UITweener::Begin<TweenLabelCounter>(go, duration);
  t->to = toValue;
  t->currentCount = fromValue;
  t->from = fromValue;
  return engine::ui::UITweener::FinishIfInstant(t, duration);
}

TweenLabelCounter* TweenLabelCounter::Begin(engine::GameObject* go, float duration, int toValue) {
  auto* existing = go->GetComponent<TweenLabelCounter>();
  return Begin(go, duration, existing ? existing->currentCount : 0, toValue);
}

float TweenLabelCounter::DynamicDuration(int v) const {
  // With the default settings, a distance of 5 gives 5 * 0.08 = 0.4 seconds, a distance of 2 gives
  // 0.16, raised to 0.3, and a distance of 100 gives 8, cut to 0.8.
  int steps = incrPerStep > 0 ? std::abs(v - currentCount) / incrPerStep : 1;
  float d = static_cast<float>(steps) * stepDuration;
  if (durationMin > 0 && d < durationMin) d = durationMin;
  if (durationMax > 0 && d > durationMax) d = durationMax;
  return d;
}

void TweenLabelCounter::SetValue(int v, bool withTween) {
  if (withTween) {
    Begin(gameObject(), useDynamicDuration ? DynamicDuration(v) : duration, currentCount, v);
    return;
  }
  SetTweenFactor(1);
  from = to = currentCount = v;
}

void TweenLabelCounter::SetValue(int fromValue, int toValue, bool withTween) {
  SetTweenFactor(1);
  // The count must be set first, because the call below measures and counts from it.
  from = to = currentCount = fromValue;
  SetValue(toValue, withTween);
}

void TweenLabelCounter::IncrCount(float amount) {
  if (tweenFactor() >= 1) return;
  Advance(amount);
}

void TweenLabelCounter::Awake() { currentCount = from; }

void TweenLabelCounter::OnUpdate(float factor, bool) {
  int before = currentCount;
  // From 0 to 10, a factor of 0.41 gives 4.1, shown as 5.
  currentCount = static_cast<int>(std::ceil(from + (to - from) * static_cast<double>(factor)));
  ShowCount();
  if (currentCount != before) engine::ui::EventDelegate::Execute(onChange);
}

void TweenLabelCounter::ShowCount() {
  if (!uiLabel) return;
  std::string number = formatN0 ? NumericExtension::FormatNumber(currentCount) : std::to_string(currentCount);
  if (format.empty()) {
    uiLabel->SetText(number);
    return;
  }
  std::string text = DisplayFormat::Resolve(format);
  // The search resumes behind the inserted number, so inserted text is not scanned again.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + number.size()))
    text.replace(at, 3, number);
  uiLabel->SetText(text);
}

}  // namespace Korvi
