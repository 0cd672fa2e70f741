#pragma once
// Timer streams of time spans: countdowns, fixed-interval ticks and elapsed
// time counters, each optionally held by a stream of pause flags. Durations
// come in as float seconds and become whole milliseconds (halves away from zero).

#include "framework/time/Reactive.h"
#include "framework/time/TimeSpan.h"

namespace Korvi::Reactive {

class TimeObservable {
 public:
  static constexpr int DEFAULT_TICK = 1;
  static IScheduler& DefaultScheduler() { return MainThreadScheduler(); }

  /// The remaining time, counting down by `tick`; ends before reaching zero.
  static Observable<TimeSpan> Countdown(float initialTime, float tick = 1.0f, IScheduler* scheduler = nullptr);
  /// The same, not advancing while paused.
  static Observable<TimeSpan> Countdown(Observable<bool> pause, float initialTime, float tick = 1.0f,
                                        IScheduler* scheduler = nullptr);
  /// `tick` at every tick that arrives while not paused (ticks while paused are dropped).
  static Observable<TimeSpan> PausableInterval(Observable<bool> pause, float tick = 1.0f,
                                               IScheduler* scheduler = nullptr);
  static Observable<TimeSpan> TimerInterval(float duration, float tick = 1.0f, IScheduler* scheduler = nullptr);
  static Observable<TimeSpan> TimerInterval(Observable<bool> pause, float duration, float tick = 1.0f,
                                            IScheduler* scheduler = nullptr);
  /// Elapsed time in steps of `tick`.
  static Observable<TimeSpan> CountedInterval(float tick = 1.0f, IScheduler* scheduler = nullptr);
  static Observable<TimeSpan> CountedInterval(Observable<bool> pause, float tick = 1.0f,
                                              IScheduler* scheduler = nullptr);
  static Observable<TimeSpan> TimerCountedInterval(float duration, float tick = 1.0f, IScheduler* scheduler = nullptr);
  static Observable<TimeSpan> TimerCountedInterval(Observable<bool> pause, float duration, float tick = 1.0f,
                                                   IScheduler* scheduler = nullptr);

  /// The values of `source` that arrive while the latest pause flag is false (false until the first flag).
  template <class T>
  static Observable<T> WithPause(Observable<T> source, Observable<bool> pause) {
    return source.WithLatestFrom(pause.StartWith(false))
        .Where([](const std::pair<T, bool>& p) { return !p.second; })
        .Select([](const std::pair<T, bool>& p) { return p.first; });
  }

  /// Seconds as a span of whole milliseconds, halves away from zero.
  static TimeSpan ToSpan(float seconds);
};

}  // namespace Korvi::Reactive
