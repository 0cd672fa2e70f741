/*
 * Delays a callback by time or frames, and races a timer against a condition. The call helpers
 * take the callback by value, so it lives in the coroutine across the waits. An empty callback is
 * detected only after the wait, and the error then ends the task.
 */
#include "framework/time/RxUtil.h"

#include <cmath>

#include "foundation/runtime/Errors.h"

namespace Korvi {

// A delay of 0.0625 gives 62.5 and so 62, the even neighbour.
int RxUtil::DelayMilliseconds(float delay) {
  // The product in single precision, widened, then to the nearest integer with halves to even.
  double ms = std::nearbyint(static_cast<double>(delay * 1000.0f));
  // The negated range test also catches NaN, for which both comparisons are false; converting such
  // a value to int would be undefined.
  if (!(ms >= -2147483648.0 && ms <= 2147483647.0)) throw OverflowError();
  return static_cast<int>(ms);
}

engine::Task<> RxUtil::DelayCall(float delay, std::function<void()> func) {
  const int ms = DelayMilliseconds(delay);
  co_await engine::Task<>::Delay(ms, false, engine::PlayerLoopTiming::Update);
  co_await engine::Task<>::Yield(engine::PlayerLoopTiming::PostLateUpdate);
  if (!func) throw NullReferenceError();
  func();
}

engine::Task<> RxUtil::DelayFrameCall(int frame, std::function<void()> func) {
  if (frame > 1) {
    co_await engine::Task<>::DelayFrame(frame, engine::PlayerLoopTiming::Update);
  } else {
    co_await engine::Task<>::Yield(engine::PlayerLoopTiming::PostLateUpdate);
  }
  if (!func) throw NullReferenceError();
  func();
}

engine::Task<> RxUtil::DelaySkippable(int delay_ms, std::function<bool()> cond) {
  engine::CancellationTokenSource source;
  auto delay = engine::Task<>::Delay(delay_ms, false, engine::PlayerLoopTiming::Update, source.Token());
  auto until = engine::Task<>::WaitUntil(std::move(cond), engine::PlayerLoopTiming::Update, source.Token());
  co_await engine::Task<>::WhenAny(delay, until);
  // Both waits were given this source's token, so one Cancel reaches whichever of them lost the
  // race.
  source.Cancel();
  delay.Forget();
  until.Forget();
}

}  // namespace Korvi
