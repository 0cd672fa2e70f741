/*
 * Composes timer streams from one fixed-interval source that emits the tick length as a time span.
 * Countdowns subtract those spans from a start value, and counters add them up. Pause filtering
 * sits directly after the source, so a dropped tick never reaches the running total. Duration
 * limits are applied last, on the same scheduler as the ticks.
 */
#include "framework/time/TimeObservable.h"

#include <cmath>

namespace Korvi::Reactive {
namespace {

IScheduler& Pick(IScheduler* s) { return s ? *s : TimeObservable::DefaultScheduler(); }

double Seconds(TimeSpan span) { return span.TotalSeconds(); }

Observable<TimeSpan> Ticks(TimeSpan tick, IScheduler& s) {
  // The rounded tick sets both the period and the emitted value, so totals match the interval:
  // 0.0625 s becomes 63 ms in both places. The interval's own counter is discarded.
  return Interval(Seconds(tick), s).Select([tick](const long&) { return tick; });
}

Observable<TimeSpan> CountDownFrom(Observable<TimeSpan> ticks, TimeSpan initial) {
  // From 3 s with a 1 s tick the running values are 2, 1 and 0; the 0 fails the test below and
  // ends the stream without being passed on.
  return ticks.Scan<TimeSpan>(initial, [](const TimeSpan& left, const TimeSpan& step) { return left - step; })
      .TakeWhile([](const TimeSpan& left) { return left > TimeSpan(); });
}

Observable<TimeSpan> Accumulate(Observable<TimeSpan> ticks) {
  return ticks.Scan<TimeSpan>(TimeSpan(), [](const TimeSpan& sum, const TimeSpan& step) { return sum + step; });
}

}  // namespace

TimeSpan TimeObservable::ToSpan(float seconds) {
  // Widening before the multiplication avoids a second single-precision rounding. Note that 0.0625
  // s gives 63 ms here but 62 in RxUtil::DelayMilliseconds, which rounds halves to even.
  double ms = std::round(static_cast<double>(seconds) * 1000.0);  // std::round: halves away from zero
  return TimeSpan::FromMilliseconds(static_cast<std::int64_t>(ms));
}

Observable<TimeSpan> TimeObservable::Countdown(float initialTime, float tick, IScheduler* scheduler) {
  return CountDownFrom(Ticks(ToSpan(tick), Pick(scheduler)), ToSpan(initialTime));
}

Observable<TimeSpan> TimeObservable::Countdown(Observable<bool> pause, float initialTime, float tick,
                                               IScheduler* scheduler) {
  return CountDownFrom(PausableInterval(std::move(pause), tick, scheduler), ToSpan(initialTime));
}

Observable<TimeSpan> TimeObservable::PausableInterval(Observable<bool> pause, float tick, IScheduler* scheduler) {
  return WithPause(Ticks(ToSpan(tick), Pick(scheduler)), std::move(pause));
}

Observable<TimeSpan> TimeObservable::TimerInterval(float duration, float tick, IScheduler* scheduler) {
  return Ticks(ToSpan(tick), Pick(scheduler)).TakeFor(Seconds(ToSpan(duration)), Pick(scheduler));
}

Observable<TimeSpan> TimeObservable::TimerInterval(Observable<bool> pause, float duration, float tick,
                                                   IScheduler* scheduler) {
  // The limit is given a length and a scheduler but not the pause flags, so a pause drops ticks
  // without extending the duration.
  return PausableInterval(std::move(pause), tick, scheduler).TakeFor(Seconds(ToSpan(duration)), Pick(scheduler));
}

Observable<TimeSpan> TimeObservable::CountedInterval(float tick, IScheduler* scheduler) {
  return Accumulate(Ticks(ToSpan(tick), Pick(scheduler)));
}

Observable<TimeSpan> TimeObservable::CountedInterval(Observable<bool> pause, float tick, IScheduler* scheduler) {
  return Accumulate(PausableInterval(std::move(pause), tick, scheduler));
}

Observable<TimeSpan> TimeObservable::TimerCountedInterval(float duration, float tick, IScheduler* scheduler) {
  return CountedInterval(tick, scheduler).TakeFor(Seconds(ToSpan(duration)), Pick(scheduler));
}

Observable<TimeSpan> TimeObservable::TimerCountedInterval(Observable<bool> pause, float duration, float tick,
                                                          IScheduler* scheduler) {
  // Counting happens after the pause filter, so the total holds its value during a pause and
  // resumes from there, while the duration limit is separate from that total.
  return CountedInterval(std::move(pause), tick, scheduler).TakeFor(Seconds(ToSpan(duration)), Pick(scheduler));
}

}  // namespace Korvi::Reactive
