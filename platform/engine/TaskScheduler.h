#pragma once
// Engine-internal: the waits of awaitable tasks, one list per phase, checked
// each time the player loop runs that phase.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Task.h"

namespace engine {

class TaskScheduler {
 public:
  static TaskScheduler& Get();

  struct Wait {
    int kind;
    double amount;  // deadline in seconds, or the frame to reach
    std::shared_ptr<detail::TaskState<void>> state;
    std::shared_ptr<detail::CancellationState> token;
    std::function<bool()> predicate;
  };
  void Add(PlayerLoopTiming timing, Wait wait);
  void Run(PlayerLoopTiming timing);
  size_t pendingCount() const;
  /// Drops every wait and frees every task coroutine that can no longer resume.
  void Reset();

 private:
  struct Phase {
    std::vector<Wait> waits;
    std::vector<Wait> incoming;  // added while this phase runs: checked next time
    bool running = false;
  };
  Phase phases_[kPlayerLoopTimingCount];
};

}  // namespace engine
