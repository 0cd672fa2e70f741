#pragma once
// Shows a bound number (clamped to 0..1, inverted when `reversed`) in a
// progress bar, at once or, with a TweenProgressBar, tweened over a length
// that grows with the change (the first value shows at once).

#include "framework/core/DataSetter.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIProgressBar.h"
#include "ui/tween/TweenProgressBar.h"

namespace Korvi {

class BindUIProgressBar : public DataSetter<float> {
 public:
  engine::Ref<engine::ui::UIProgressBar> uiProgress;  // weak
  engine::Ref<TweenProgressBar> tweenProgress;        // weak
  bool reversed = false;
  float duration = 1;
  float amountPerDuration = 0;
  float durationMin = 0.3f;
  float durationMax = 2.1f;
  bool isInited = false;
  /// The last value shown.
  float currValue = 0;

  /// The same length rule as the label binder's counts.
  float TweenDuration(float change) const;

 protected:
  void OnValueChanged(float value) override;

 private:
  void Show(float v);
};

}  // namespace Korvi
