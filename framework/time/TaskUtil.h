#pragma once
// Delayed calls built on tasks.

#include <functional>

#include "framework/time/TaskManager.h"

namespace Korvi {

class TaskUtil {
 public:
  /// A started task that calls `action` once `delay` seconds have passed
  /// (scaled game time, or real time with `realtime`), counted from this call.
  /// Stopping it before then means the action never runs.
  static Task DelayCall(float delay, std::function<void()> action, bool realtime = false);
  static engine::Routine WaitTime(float delay, std::function<void()> action);
  static engine::Routine WaitRealtime(float delay, std::function<void()> action);
};

}  // namespace Korvi
