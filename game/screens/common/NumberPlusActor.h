#pragma once
// A label that counts toward a target once per frame, so a reward or a
// balance change reads as an animation that always lands on the exact value.

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/UILabel.h"

class NumberPlusActor : public engine::Behaviour {
 public:
  float DELAY = 0.5f;  // length of a pause at a pause point
  float DEFAULT_DURATION = 0.8f;
  engine::Ref<engine::ui::UILabel> lblNumber;  // weak
  float from = 0;
  float to = 0;
  float cur = 0;
  float duration = 0;
  std::function<void()> onEnd;

  /// Shows `value` at once and makes it the start, target and shown value.
  void Init(float value);
  /// Shows `value` rounded (half to even) with thousands separators; the fields stay.
  void SetNumberDirectly(float value);
  float GetCurNumber() const { return cur; }
  float GetTargetNumber() const { return to; }
  /// Stops the running count; its end action never runs.
  void Stop();

  void Plus(float plusNum);
  void Plus(float plusNum, std::function<void()> onEnd);
  void Plus(float plusNum, float duration, std::function<void()> onEnd);
  /// Counts from the shown value toward the target plus `plusNum` over about
  /// `duration` seconds; the count pauses DELAY seconds at each of
  /// `delayNums` (ascending) it reaches.
  void Plus(float plusNum, float duration, std::vector<float> delayNums, std::function<void()> onEnd);

 private:
  engine::Routine CountUp(std::vector<float> delayNums);
  engine::Routine CountDown();
  float FirstStep() const;
  void End();

  engine::Coroutine countRoutine_;
  int countGeneration_ = 0;
};
