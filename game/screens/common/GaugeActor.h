#pragma once
// A progress bar that runs from one value to another over a given time.

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIProgressBar.h"

class GaugeActor : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::UIProgressBar> gauge;  // weak
  std::function<void(float)> onUpdate;
  std::function<void()> onEnd;
  float from = 0;  // gauge values, 0-1
  float to = 0;

  /// Stores the run and shows `from`.
  void ReadyAct(float from, float to);
  /// Runs the bar from `from` to `to` in `duration` seconds, linearly.
  void Act(float duration, std::function<void(float)> onUpdate, std::function<void()> onEnd);
  /// Stops the run and shows `to`; neither action runs.
  void SkipAct();

  void OnUpdateTweenGauge(float value);
  void OnCompleteTweenGauge();

 private:
  void Show(float value);
};
