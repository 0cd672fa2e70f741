#pragma once
// Shows a bound text in a label, by the first way that applies: through a
// keyed label (the value is its key's argument); directly (the value, or
// `format` filled with it); or counting (the value read as an integer,
// counted up or down by a TweenLabelCounter; the first value shows at once).
//
// A language change shows the kept text again. A binder that was inactive
// when the language changed shows it in the new language once enabled.

#include <string>

#include "framework/core/DataSetter.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/Localization.h"
#include "platform/widgets/UILabel.h"
#include "ui/localization/UILocalize2.h"
#include "ui/tween/TweenLabelCounter.h"

namespace Korvi {

class BindUILabel : public DataSetter<std::string>, public engine::ui::UILocalizable {
 public:
  engine::Ref<UILocalize2> uiLocalize;        // weak
  engine::Ref<engine::ui::UILabel> uiLabel;   // weak
  engine::Ref<TweenLabelCounter> tweenLabel;  // weak
  std::string format;
  float duration = 1;
  float amountPerDuration = 0;
  float durationMin = 0.3f;
  float durationMax = 2.1f;
  bool isInited = false;
  /// The last value shown.
  std::string text;

  /// Seconds a count over `change` lasts: change / amountPerDuration (or 1) times duration,
  /// within durationMin and durationMax (a bound of 0 is off).
  float CountDuration(float change) const;

  void OnEnable() override;
  void OnLocalize() override;

 protected:
  void OnValueChanged(std::string value) override;

 private:
  void Show(const std::string& value);
  int seenLanguage_ = -1;
};

}  // namespace Korvi
