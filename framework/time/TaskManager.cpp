/*
 * Drives each task's routine from a wrapper coroutine on the TaskManager. Task handles forward
 * their calls to a shared TaskState, which the wrapper reads between steps. When the wrapper's
 * loop ends, the state raises Finished, and the handle's own event passes that on to its
 * subscribers.
 */
#include "framework/time/TaskManager.h"

#include "foundation/runtime/Errors.h"
#include "platform/engine/Log.h"

namespace Korvi {

void TaskManager::TaskState::Start(const std::shared_ptr<TaskState>& self) {
  self->running_ = true;
  TaskManager::instance()->StartCoroutine(CallWrapper(self));
}

// The shared pointer is taken by value so that the coroutine keeps the state alive even if all
// handles are dropped.
engine::Routine TaskManager::TaskState::CallWrapper(std::shared_ptr<TaskState> self) {
  while (self->running_) {
    // While paused, the loop idles one frame at a time without advancing the routine, so a Stop
    // during a pause is noticed at the next frame.
    if (self->paused_) {
      co_await engine::NextFrame{};
      continue;
    }
    bool more = false;
    try {
      more = self->routine_ && self->routine_.MoveNext();
    } catch (const std::exception& e) {
      engine::Log::Exception(std::string("[KORVI::TaskManager] CallWrapper:: a task's routine failed: ") + e.what());
      self->running_ = false;
      break;
    } catch (...) {
      engine::Log::Exception("[KORVI::TaskManager] CallWrapper:: a task's routine failed");
      self->running_ = false;
      break;
    }
    if (!more) {
      self->running_ = false;
      break;
    }
    co_await self->routine_.TakeCurrent();
  }
  // Normal end, failure and stop all arrive here; a routine that fails without a Stop reports
  // false.
  if (!self->Finished.empty()) self->Finished.Raise(self->stopped_);
}

Task::Task(engine::Routine routine, bool autoStart) : impl_(std::make_shared<Impl>()) {
  impl_->task = TaskManager::CreateTask(std::move(routine));
  // The state outlives a dropped handle; it tells the handle only while that lives.
  std::weak_ptr<Impl> weak = impl_;
  // Capturing impl_ strongly would form a cycle, since Impl owns the task whose Finished event
  // holds this callback.
  impl_->task->Finished.Add(Callback<bool>::Keyed(impl_.get(), 0, [weak](bool manual) {
    if (auto impl = weak.lock()) impl->TaskFinished(manual);
  }));
  // Starting comes last because the first step runs inside Start: a routine with no waits would
  // otherwise raise Finished before the callback above was attached.
  if (autoStart) Start();
}

void Task::Start() {
  if (impl_) TaskManager::TaskState::Start(impl_->task);
}
void Task::Stop() {
  if (impl_) impl_->task->Stop();
}
void Task::Pause() {
  if (impl_) impl_->task->Pause();
}
void Task::Unpause() {
  if (impl_) impl_->task->Unpause();
}
bool Task::Running() const { return impl_ && impl_->task->Running(); }
bool Task::Paused() const { return impl_ && impl_->task->Paused(); }
Event<bool>& Task::Finished() {
  if (!impl_) throw NullReferenceError();
  return impl_->finished;
}

}  // namespace Korvi
