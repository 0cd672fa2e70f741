#pragma once
// Tasks: cancellable handles on routines, all driven by the one TaskManager
// component, so that a task does not depend on the object of whoever started
// it and survives scene loads.
//
//   Task t = TaskUtil::DelayCall(2.0f, [] { ... });   // starts at once
//   t.Stop();                                           // the action never runs
//
// Stop and Pause take effect at the task's next resumption: a wait in progress
// runs its full length first. Finished(manual) is raised exactly once per
// run, after the routine's last step; manual is true when the task was stopped.
// A step that throws ends the task: the error is logged and Finished is
// raised, so the task never reports itself running after it has failed.

#include <memory>

#include "framework/core/Event.h"
#include "framework/core/Singleton.h"
#include "platform/engine/Routine.h"

namespace Korvi {

class TaskManager : public SingletonMB<TaskManager> {
 public:
  class TaskState {
   public:
    explicit TaskState(engine::Routine routine) : routine_(std::move(routine)) {}
    Event<bool> Finished;

    /// Sets running and starts the driving routine on the TaskManager; its first step runs inside this call.
    static void Start(const std::shared_ptr<TaskState>& self);
    void Stop() {
      stopped_ = true;
      running_ = false;
    }
    void Pause() { paused_ = true; }
    void Unpause() { paused_ = false; }
    bool Running() const { return running_; }
    bool Paused() const { return paused_; }

   private:
    static engine::Routine CallWrapper(std::shared_ptr<TaskState> self);
    engine::Routine routine_;
    bool running_ = false;
    bool paused_ = false;
    bool stopped_ = false;
  };

  /// A new state over the routine, not started.
  static std::shared_ptr<TaskState> CreateTask(engine::Routine routine) {
    return std::make_shared<TaskState>(std::move(routine));
  }
};

/// A handle on a task; copies share the task. A default-made handle holds none.
class Task {
 public:
  Task() = default;
  explicit Task(engine::Routine routine, bool autoStart = true);

  explicit operator bool() const { return impl_ != nullptr; }
  void Start();
  void Stop();
  void Pause();
  void Unpause();
  bool Running() const;
  bool Paused() const;
  /// Handlers take `manual`: true when the task ended because it was stopped.
  Event<bool>& Finished();

 private:
  struct Impl {
    std::shared_ptr<TaskManager::TaskState> task;
    Event<bool> finished;
    void TaskFinished(bool manual) { finished.Raise(manual); }
  };
  std::shared_ptr<Impl> impl_;
};

}  // namespace Korvi
