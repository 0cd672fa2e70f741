/*
 * Builds a routine that waits and then calls an action, and wraps it in a Task that starts
 * immediately.
 */
#include "framework/time/TaskUtil.h"

#include "foundation/runtime/Errors.h"

namespace Korvi {

Task TaskUtil::DelayCall(float delay, std::function<void()> action, bool realtime) {
  return Task(realtime ? WaitRealtime(delay, std::move(action)) : WaitTime(delay, std::move(action)));
}

engine::Routine TaskUtil::WaitTime(float delay, std::function<void()> action) {
  co_await engine::WaitForSeconds{delay};
  // Runs within a routine step, so under a Task an empty action is logged and ends that task
  // rather than throwing to the caller of DelayCall.
  if (!action) throw NullReferenceError();
  action();
}

engine::Routine TaskUtil::WaitRealtime(float delay, std::function<void()> action) {
  co_await engine::WaitForSecondsRealtime{delay};
  if (!action) throw NullReferenceError();
  action();
}

}  // namespace Korvi
