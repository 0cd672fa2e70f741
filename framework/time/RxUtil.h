#pragma once
// Awaitable helpers over the engine's tasks: a call delayed by time or by
// frames, and a wait that a condition can cut short. Each runs synchronously
// up to its first wait and completes when it ends (or fails with the error
// that ended it).

#include <functional>

#include "platform/engine/Task.h"

namespace Korvi {

class RxUtil {
 public:
  /// Waits `delay` seconds of scaled game time (counted in the update phase,
  /// in whole milliseconds, halves to even), then to the end of that frame
  /// (after late update), then calls func.
  static engine::Task<> DelayCall(float delay, std::function<void()> func);
  /// frame > 1: waits that many frames (update phase), then calls func.
  /// Otherwise calls func at the end of the current frame (after late update).
  static engine::Task<> DelayFrameCall(int frame, std::function<void()> func);
  /// Completes after `delay_ms` of scaled game time, or as soon as cond
  /// answers true (polled once per frame), whichever comes first; the other
  /// wait is cancelled.
  engine::Task<> DelaySkippable(int delay_ms, std::function<bool()> cond);

  /// The milliseconds DelayCall waits for `delay` seconds.
  static int DelayMilliseconds(float delay);
};

}  // namespace Korvi
