#pragma once
// Awaitable tasks: a C++20 coroutine type for work that waits (delays, frame
// waits, conditions, other tasks), resumed by the frame loop in the phase it
// asked for. No threads: every continuation runs on the main thread.
//
//   engine::Task<int> CountDown(engine::CancellationToken ct) {
//     co_await engine::Task<>::Delay(500, false, engine::PlayerLoopTiming::Update, ct);
//     co_return 3;
//   }
//
// A task starts running inside the call that makes it, up to its first wait.
// Its result (or its exception) goes to whoever awaits it; a task can be
// awaited once. A task nobody awaits should be handed to Forget(): if it then
// fails, the error is logged with the place Forget was called. A failed task
// that is dropped without being awaited or forgotten is logged when its last
// handle goes. Cancellation (OperationCanceledException) is never logged.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Cancellation.h"
#include "platform/engine/PlayerLoopTiming.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

struct TaskStateBase {
  bool done = false;
  bool observed = false;
  bool forgotten = false;
  std::exception_ptr error;
  std::coroutine_handle<> continuation;
  std::function<void(TaskStateBase&)> onDone;
  std::source_location forgottenAt;

  TaskStateBase() = default;
  TaskStateBase(const TaskStateBase&) = delete;
  virtual ~TaskStateBase();

  /// Marks the task done and runs onDone; returns the continuation to resume
  /// (or a no-op handle), so that a finishing coroutine can transfer to it.
  std::coroutine_handle<> Finish() noexcept;
  /// Finish, then resume the continuation here.
  void FinishAndResume() noexcept;
  void Fail(std::exception_ptr e) noexcept;
  bool IsCanceled() const;
  /// Marks the error seen and rethrows it, if any.
  void ThrowIfFailed();
};

template <class T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
  T Take() {
    ThrowIfFailed();
    if (!value) throw std::logic_error("the task's result was already taken");
    T v = std::move(*value);
    value.reset();
    return v;
  }
};

template <>
struct TaskState<void> : TaskStateBase {
  void Take() { ThrowIfFailed(); }
};

/// Every suspended task coroutine is on this list so that shutting the engine
/// down can free the ones that will never resume.
struct TaskFrameLink {
  TaskFrameLink* prev = nullptr;
  TaskFrameLink* next = nullptr;
  std::coroutine_handle<> frame;
  TaskFrameLink();
  ~TaskFrameLink();
  TaskFrameLink(const TaskFrameLink&) = delete;
};

template <class T>
struct TaskPromiseBase : TaskFrameLink {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

  std::suspend_never initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      std::shared_ptr<TaskState<T>> s = std::move(h.promise().state);
      h.destroy();
      return s->Finish();
    }
    void await_resume() const noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { state->error = std::current_exception(); }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
  Task<T> get_return_object();
  template <class U>
  void return_value(U&& v) {
    this->state->value.emplace(std::forward<U>(v));
  }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
  Task<void> get_return_object();
  void return_void() {}
};

template <class T>
struct TaskAwaiter {
  std::shared_ptr<TaskState<T>> state;
  bool registered = false;

  TaskAwaiter(std::shared_ptr<TaskState<T>> s) : state(std::move(s)) {}
  TaskAwaiter(TaskAwaiter&& o) noexcept : state(std::move(o.state)), registered(std::exchange(o.registered, false)) {}
  ~TaskAwaiter() {
    // The awaiting coroutine is being destroyed while still suspended here.
    if (registered && state && !state->done) state->continuation = {};
  }
  bool await_ready() const noexcept { return !state || state->done; }
  void await_suspend(std::coroutine_handle<> h) {
    if (state->continuation || state->onDone) throw std::logic_error("a task can be awaited only once");
    state->continuation = h;
    registered = true;
  }
  T await_resume() {
    registered = false;
    if (!state) {
      if constexpr (std::is_void_v<T>)
        return;
      else
        throw std::logic_error("awaited an empty task");
    }
    return state->Take();
  }
};

Task<void> MakeWait(int kind, PlayerLoopTiming timing, double amount, std::function<bool()> predicate,
                    CancellationToken token);
Task<int> MakeWhenAny(std::vector<std::shared_ptr<TaskStateBase>> states);
Task<void> MakeWhenAll(std::vector<std::shared_ptr<TaskStateBase>> states);

template <class T>
std::shared_ptr<TaskState<T>> StateOf(const Task<T>& t);

template <class T>
inline constexpr bool IsTask = false;
template <class T>
inline constexpr bool IsTask<Task<T>> = true;

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;

  /// An empty task: already complete (awaiting it yields nothing, or throws
  /// std::logic_error when a value is expected).
  Task() = default;
  Task(Task&&) noexcept = default;
  Task& operator=(Task&&) noexcept = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  bool IsCompleted() const { return !state_ || state_->done; }
  bool IsFaulted() const { return state_ && state_->done && state_->error && !state_->IsCanceled(); }
  bool IsCanceled() const { return state_ && state_->done && state_->IsCanceled(); }
  /// The result of a completed task (rethrows its error). Taking the result of
  /// an unfinished task throws std::logic_error.
  T GetResult() {
    if (!IsCompleted()) throw std::logic_error("the task has not completed");
    if (!state_) {
      if constexpr (std::is_void_v<T>)
        return;
      else
        throw std::logic_error("empty task");
    }
    return state_->Take();
  }

  /// Lets the task run on unobserved; its failure is logged with this call site.
  void Forget(std::source_location where = std::source_location::current());

  detail::TaskAwaiter<T> operator co_await() && { return {std::move(state_)}; }
  detail::TaskAwaiter<T> operator co_await() & { return {state_}; }

  // ---- waits (all complete on the main thread in `timing`) ----

  /// Completes once `milliseconds` of scaled time (unscaled with
  /// ignoreTimeScale) have passed, checked in `timing` of each frame; never in
  /// the phase that made it. Cancelled tokens end it with OperationCanceledException.
  static Task<> Delay(int milliseconds, bool ignoreTimeScale = false,
                      PlayerLoopTiming timing = PlayerLoopTiming::Update, CancellationToken token = {});
  /// Completes in `timing` once `frames` frames have started since the call
  /// (at the earliest the next run of `timing`).
  static Task<> DelayFrame(int frames, PlayerLoopTiming timing = PlayerLoopTiming::Update,
                           CancellationToken token = {});
  /// Completes at the next run of `timing`: later this frame if that phase is
  /// still to come, else in the next frame.
  static Task<> Yield(PlayerLoopTiming timing = PlayerLoopTiming::Update, CancellationToken token = {});
  /// Completes in `timing` of the next frame.
  static Task<> NextFrame(PlayerLoopTiming timing = PlayerLoopTiming::Update, CancellationToken token = {});
  /// Polls `predicate` in each run of `timing` (first at the next one) and
  /// completes when it answers true (WaitWhile: false). A predicate that
  /// throws ends the task with its exception.
  static Task<> WaitUntil(std::function<bool()> predicate, PlayerLoopTiming timing = PlayerLoopTiming::Update,
                          CancellationToken token = {});
  static Task<> WaitWhile(std::function<bool()> predicate, PlayerLoopTiming timing = PlayerLoopTiming::Update,
                          CancellationToken token = {});

  /// Completes with the index of the first of `tasks` to complete (at that
  /// moment), or with its error. The others run on. No tasks: never completes.
  static Task<int> WhenAny(std::vector<Task<>> tasks);
  /// The same over a fixed set of tasks of any result types, given by value
  /// or by reference (a task kept by reference can still give its result).
  template <class... Ts>
  requires(sizeof...(Ts) > 0 &&
           (detail::IsTask<std::remove_cvref_t<Ts>> && ...)) static Task<int> WhenAny(Ts&&... tasks) {
    return detail::MakeWhenAny({detail::StateOf(tasks)...});
  }
  /// Completes when every task has completed; then rethrows the first error.
  static Task<> WhenAll(std::vector<Task<>> tasks);

  static Task<> CompletedTask() { return {}; }
  template <class U>
  static Task<std::decay_t<U>> FromResult(U&& value);
  static Task<T> FromException(std::exception_ptr error);
  static Task<T> FromCanceled();

 private:
  template <class>
  friend struct detail::TaskPromise;
  template <class>
  friend class TaskCompletionSource;
  template <class>
  friend class Task;
  template <class U>
  friend std::shared_ptr<detail::TaskState<U>> detail::StateOf(const Task<U>& t);
  friend Task<void> detail::MakeWait(int, PlayerLoopTiming, double, std::function<bool()>, CancellationToken);
  friend Task<int> detail::MakeWhenAny(std::vector<std::shared_ptr<detail::TaskStateBase>>);
  friend Task<void> detail::MakeWhenAll(std::vector<std::shared_ptr<detail::TaskStateBase>>);
  explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::TaskState<T>> state_;
};

/// A task completed by hand (for callbacks that arrive later). Main thread
/// only: an arrival from another thread must be posted to the frame loop first.
template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}
  /// A handle to the task (each call gives a new handle to the same task).
  engine::Task<T> Task() const { return engine::Task<T>(state_); }
  bool IsCompleted() const { return state_->done; }

  /// Each Try call answers false, and does nothing, once the task is complete.
  template <class U = T>
  requires(!std::is_void_v<U>) bool TrySetResult(U value) {
    if (state_->done) return false;
    state_->value.emplace(std::move(value));
    state_->FinishAndResume();
    return true;
  }
  template <class U = T>
  requires std::is_void_v<U>
  bool TrySetResult() {
    if (state_->done) return false;
    state_->FinishAndResume();
    return true;
  }
  bool TrySetException(std::exception_ptr error) {
    if (state_->done) return false;
    state_->Fail(std::move(error));
    return true;
  }
  bool TrySetCanceled() { return TrySetException(std::make_exception_ptr(OperationCanceledException())); }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
};

// ---- implementation ----

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
  this->frame = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
  return Task<T>(this->state);
}
inline Task<void> TaskPromise<void>::get_return_object() {
  frame = std::coroutine_handle<TaskPromise<void>>::from_promise(*this);
  return Task<void>(this->state);
}
template <class T>
std::shared_ptr<TaskState<T>> StateOf(const Task<T>& t) {
  if (t.state_) return t.state_;
  auto done = std::make_shared<TaskState<T>>();
  done->done = true;
  return done;
}
void ForgetState(const std::shared_ptr<TaskStateBase>& state, std::source_location where);
enum WaitKind { kYield, kFrames, kDelay, kDelayRealtime, kUntil, kWhile };
}  // namespace detail

template <class T>
void Task<T>::Forget(std::source_location where) {
  if (state_) detail::ForgetState(state_, where);
  state_.reset();
}

template <class T>
Task<> Task<T>::Delay(int ms, bool ignoreTimeScale, PlayerLoopTiming timing, CancellationToken token) {
  return detail::MakeWait(ignoreTimeScale ? detail::kDelayRealtime : detail::kDelay, timing, ms / 1000.0, nullptr,
                          std::move(token));
}
template <class T>
Task<> Task<T>::DelayFrame(int frames, PlayerLoopTiming timing, CancellationToken token) {
  return detail::MakeWait(detail::kFrames, timing, frames, nullptr, std::move(token));
}
template <class T>
Task<> Task<T>::Yield(PlayerLoopTiming timing, CancellationToken token) {
  return detail::MakeWait(detail::kYield, timing, 0, nullptr, std::move(token));
}
template <class T>
Task<> Task<T>::NextFrame(PlayerLoopTiming timing, CancellationToken token) {
  return detail::MakeWait(detail::kFrames, timing, 1, nullptr, std::move(token));
}
template <class T>
Task<> Task<T>::WaitUntil(std::function<bool()> predicate, PlayerLoopTiming timing, CancellationToken token) {
  return detail::MakeWait(detail::kUntil, timing, 0, std::move(predicate), std::move(token));
}
template <class T>
Task<> Task<T>::WaitWhile(std::function<bool()> predicate, PlayerLoopTiming timing, CancellationToken token) {
  return detail::MakeWait(detail::kWhile, timing, 0, std::move(predicate), std::move(token));
}
template <class T>
Task<int> Task<T>::WhenAny(std::vector<Task<>> tasks) {
  std::vector<std::shared_ptr<detail::TaskStateBase>> states;
  for (auto& t : tasks) states.push_back(detail::StateOf(t));
  return detail::MakeWhenAny(std::move(states));
}
template <class T>
Task<> Task<T>::WhenAll(std::vector<Task<>> tasks) {
  std::vector<std::shared_ptr<detail::TaskStateBase>> states;
  for (auto& t : tasks) states.push_back(detail::StateOf(t));
  return detail::MakeWhenAll(std::move(states));
}
template <class T>
template <class U>
Task<std::decay_t<U>> Task<T>::FromResult(U&& value) {
  auto s = std::make_shared<detail::TaskState<std::decay_t<U>>>();
  s->value.emplace(std::forward<U>(value));
  s->done = true;
  return Task<std::decay_t<U>>(s);
}
template <class T>
Task<T> Task<T>::FromException(std::exception_ptr error) {
  auto s = std::make_shared<detail::TaskState<T>>();
  s->error = std::move(error);
  s->done = true;
  return Task<T>(s);
}
template <class T>
Task<T> Task<T>::FromCanceled() {
  return FromException(std::make_exception_ptr(OperationCanceledException()));
}

}  // namespace engine
