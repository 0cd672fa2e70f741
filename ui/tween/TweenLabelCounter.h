#pragma once
// A tweener that counts an integer shown in a label from `from` to `to`,
// rounding each sample up, and runs `onChange` whenever the shown number
// changes. The label shows the number's text, or `format` (a table key when it
// starts with "@") with "{0}" replaced by it.

#include <string>

#include "platform/engine/Ref.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UITweener.h"

namespace Korvi {

class TweenLabelCounter : public engine::ui::UITweener {
 public:
  int from = 0;
  int to = 0;
  /// The number shown.
  int currentCount = 0;
  engine::Ref<engine::ui::UILabel> uiLabel;  // weak
  std::string format;
  /// Thousands separators of the current culture.
  bool formatN0 = false;
  bool useDynamicDuration = false;
  float stepDuration = 0.08f;
  int incrPerStep = 1;
  float durationMin = 0.3f;
  float durationMax = 0.8f;
  engine::ui::EventDelegateList onChange;

  /// The tween's progress factor.
  float value() const { return tweenFactor(); }

  /// Restarts the counter on `go` from `from` to `to`, without delay. A duration of 0 or
  /// less shows `to` at once and disables the tween.
  static TweenLabelCounter* Begin(engine::GameObject* go, float duration, int from, int to);
  /// The same from the counter's current count.
  static TweenLabelCounter* Begin(engine::GameObject* go, float duration, int to);

  /// With a tween, counts from the current count to v (for `duration`, or the dynamic
  /// duration). Without, the factor becomes 1 and from, to and the count become v; the
  /// label is not rewritten.
  void SetValue(int v, bool withTween);
  void SetValue(int fromValue, int toValue, bool withTween);
  /// Unless the tween has ended, moves it on as if `amount` seconds had passed.
  void IncrCount(float amount);
  /// Seconds a count to v lasts with useDynamicDuration: steps of `incrPerStep`, each
  /// `stepDuration`, within durationMin and durationMax (a bound of 0 is off).
  float DynamicDuration(int v) const;

  void Awake() override;

 protected:
  void OnUpdate(float factor, bool isFinished) override;

 private:
  void ShowCount();
};

}  // namespace Korvi
