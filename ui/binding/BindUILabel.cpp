/*
 * Routes each new value, and each repeat after a language change, through Show, which picks the
 * keyed label, the plain label or the counter. OnValueChanged keeps the value in text only when
 * Show succeeded, so OnLocalize repeats the last one that could be shown. Show also records the
 * language version that OnEnable later compares.
 */
#include "ui/binding/BindUILabel.h"

#include <cmath>
#include <cstdlib>

#include "foundation/text/CompositeFormat.h"
#include "foundation/text/NumberParser.h"
#include "ui/binding/BindingGuard.h"
#include "ui/widgets/DisplayFormat.h"

namespace Korvi {

using BindingGuard::Require;

float BindUILabel::CountDuration(float change) const {
  return BindingGuard::TweenLength(change, duration, amountPerDuration, durationMin, durationMax);
}

void BindUILabel::Show(const std::string& value) {
  // Stays -1 until a first value arrives, which keeps OnEnable from showing a text that was never
  // set.
  seenLanguage_ = engine::ui::Localization::languageVersion();
  if (uiLocalize) {
    uiLocalize->SetText(value);
    return;
  }
  if (!tweenLabel) {
    Require(uiLabel)->SetText(format.empty() ? value : DisplayFormat::FormatOne(format, Value(value)));
    return;
  }
  // Empty text counts to 0.
  int target = value.empty() ? 0 : NumberParser::ParseInteger<int>(value);
  TweenLabelCounter* counter = tweenLabel.get();
  if (!isInited) {
    BindingGuard::SnapAtEnd(counter, target);
    isInited = true;
    return;
  }
  // Starts from the counter's current number, so a value arriving in mid-count causes no jump: at
  // 40 on the way to 100, a new 10 counts from 40 down to 10, a change of -30.
  int shown = counter->currentCount;
  TweenLabelCounter::Begin(counter->gameObject(), CountDuration(static_cast<float>(target - shown)), shown, target);
}

void BindUILabel::OnValueChanged(std::string value) {
  if (BindingGuard::Run([&] { Show(value); },
                        [&] {
                          return Format("[BindUILabel] OnValueChanged:: gameObject == null / {0} / {1}",
                                        BindingGuard::Describe(this, "BindUILabel"), value);
                        }))
    text = value;
}

void BindUILabel::OnLocalize() {
  BindingGuard::Run([&] { Show(text); },
                    [&] {
                      return Format("[BindUILabel] OnLocalize:: gameObject == null / {0} / {1}",
                                    BindingGuard::Describe(this, "BindUILabel"), text);
                    });
}

void BindUILabel::OnEnable() {
  DataSetter<std::string>::OnEnable();
  // Inactive components miss the language broadcast; catch up with a change made meanwhile.
  if (seenLanguage_ >= 0 && seenLanguage_ != engine::ui::Localization::languageVersion()) OnLocalize();
}

}  // namespace Korvi
