#pragma once
// A countdown label: shows the time left of a duration measured at a moment
// of real time since start-up, and runs a one-shot action when it reaches 0.

#include <functional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UILabel.h"
#include "ui/localization/UILocalize2.h"

class WidgetRemainTimer : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::UILabel> lblRemainTime;     // weak, optional
  std::string format;                                 // "" (the clock itself), an "@" key, or a format
  engine::Ref<Korvi::UILocalize2> lblRemainTimeL10N;  // weak, optional: its key takes the clock as argument
  bool autoToggleActive = true;

  bool isReady = false;
  std::function<void()> updateFunc;
  /// Real time since start-up, in seconds, at which the duration was measured.
  float updated = 0;
  /// Whole seconds; 0 = not running.
  int remainTimeDuration = 0;
  std::function<void()> onEnded;

  /// Takes `ended` out of its field and runs it, so that it runs once.
  static void RunOnce(std::function<void()>& ended);
  /// Seconds left: updated + duration - now rounded half to even, never below 0; 0 when not running.
  static int Remaining(float updatedAt, int duration, double now);
  /// Recomputes and keeps the seconds left.
  int remainTime();
  int lastRemainTime() const { return remainTime_; }

  /// Chooses the text writer; runs at the first of Start, OnEnable and SetRemainTime.
  void Init();
  void SetRemainTime(int duration, float updatedAt, std::function<void()> ended);

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  /// The clock text through the first writer that applies: the keyed label, the label with `format`.
  void WriteClock();
  int remainTime_ = 0;
};
