/*
 * Counts down from a start moment and a duration and writes the clock through `updateFunc`.
 * Nothing is decremented: the seconds left are worked out anew from real time at each call, so
 * skipped frames do not shift the end. `SetRemainTime` starts or stops the countdown, and `Update`
 * writes the text before it runs the end action.
 */
#include "game/screens/hud/WidgetRemainTimer.h"

#include <cmath>

#include "foundation/text/CompositeFormat.h"
#include "framework/time/TimeUtil.h"
#include "platform/engine/Time.h"
#include "platform/widgets/EventDelegate.h"
#include "ui/localization/Localization2.h"

int WidgetRemainTimer::Remaining(float updatedAt, int duration, double now) {
  if (duration == 0) return 0;
  // The default rounding mode rounds an exact half to the even neighbour.
  const double left = std::nearbyint(static_cast<double>(updatedAt) + duration - now);
  return left < 0 ? 0 : static_cast<int>(left);
}

int WidgetRemainTimer::remainTime() {
  remainTime_ = Remaining(updated, remainTimeDuration, engine::Time::realtimeSinceStartupAsDouble());
  return remainTime_;
}

void WidgetRemainTimer::Init() {
  // The writer reads the fields when it runs: builders set them after the
  // component is added, when its first enable has chosen already.
  updateFunc = engine::ui::WeakCall(this, &WidgetRemainTimer::WriteClock);
  isReady = true;
}

void WidgetRemainTimer::WriteClock() {
  const std::string clock = Korvi::TimeUtil::ConvertTime_HHMMSS(remainTime());
  if (lblRemainTimeL10N) return lblRemainTimeL10N->SetText(clock);
  if (!lblRemainTime) return;
  if (format.empty()) return lblRemainTime->SetText(clock);
  const std::string pattern = format.front() == '@' ? Korvi::Localization2::Get(format) : format;
  lblRemainTime->SetText(Korvi::Format(pattern, clock));
}

void WidgetRemainTimer::SetRemainTime(int duration, float updatedAt, std::function<void()> ended) {
  if (!isReady) Init();
  onEnded = std::move(ended);
  if (duration != 0) {
    updated = updatedAt;
    remainTimeDuration = duration;
  } else {
    updated = 0;
    remainTimeDuration = 0;
  }
  if (autoToggleActive && lblRemainTime) lblRemainTime->gameObject()->SetActive(duration != 0);
  // Written at once, also for a duration of 0, which `Update` skips.
  updateFunc();
}

void WidgetRemainTimer::Start() {
  if (!isReady) Init();
}

void WidgetRemainTimer::OnEnable() {
  if (!isReady) Init();
}

void WidgetRemainTimer::Update() {
  if (!isReady || remainTimeDuration == 0) return;
  updateFunc();
  if (remainTime() == 0) RunOnce(onEnded);
}

void WidgetRemainTimer::RunOnce(std::function<void()>& ended) {
  if (!ended) return;
  // Moved out before the call, so an action that restarts the timer can store a new `onEnded`
  // without destroying itself while it runs.
  std::function<void()> run = std::move(ended);
  ended = nullptr;
  run();
}
