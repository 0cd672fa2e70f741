#pragma once
// Delayed calls on a component. A delayed call outlives nothing: it holds its
// component weakly and does nothing once the component is destroyed, so a
// pending play or start can never reach a dead object, even if whoever owned
// the task forgot to stop it.

#include <utility>

#include "framework/time/TaskUtil.h"
#include "platform/engine/Ref.h"

namespace Korvi {

/// A started task that calls `action(*owner)` after `delay` seconds of scaled
/// game time, unless the owner has been destroyed by then.
template <class C, class F>
Task DelayCallOn(C* owner, float delay, F action) {
  return TaskUtil::DelayCall(delay, [self = engine::Ref<C>(owner), action = std::move(action)]() mutable {
    if (C* c = self.get()) action(*c);
  });
}

/// Stops a pending task, if any, and forgets it.
inline void CancelTask(Task& task) {
  if (task) task.Stop();
  task = Task();
}

}  // namespace Korvi
