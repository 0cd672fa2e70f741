#pragma once
// Routines: C++20 coroutines run by a behaviour, stepped once per frame.
//
//   engine::Routine Blink(Ref<Behaviour> self) {
//     co_await engine::WaitForSeconds{0.5f};   // scaled game time
//     co_await engine::NextFrame{};
//     co_await Other();                          // runs Other to its end first
//   }
//   behaviour->StartCoroutine(Blink(...));
//
// The waits: NextFrame, WaitForSeconds (scaled time), WaitForSecondsRealtime,
// WaitForEndOfFrame, WaitUntil / WaitWhile (polled once per frame after
// Update), another Routine (nested: its first step runs at once), a Coroutine
// handle of a routine already started, or any task (polled once per frame).
// Every wait but the end of the frame resumes at the earliest in the next
// frame, after every Update of that frame; the end-of-frame wait resumes after
// rendering of the current frame.

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <source_location>
#include <type_traits>
#include <utility>

namespace engine {

class Behaviour;

struct NextFrame {};
struct WaitForSeconds {
  float seconds = 0;
};
struct WaitForSecondsRealtime {
  float seconds = 0;
};
struct WaitForEndOfFrame {};
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

/// The base of custom waits: the scheduler polls keepWaiting once per frame
/// (after Update, first in the frame after the yield) and resumes the routine
/// on the first poll that answers false. A wait yielded by reference must
/// outlive the routine's wait; one held by shared_ptr is kept by the wait.
class CustomYieldInstruction {
 public:
  virtual ~CustomYieldInstruction() = default;
  virtual bool keepWaiting() = 0;
  /// Makes a finished wait usable again (for waits that keep state).
  virtual void Reset() {}
};

namespace detail {
struct RoutineStatus {
  int id = 0;
  bool done = false;           // finished, stopped or abandoned
  Behaviour* owner = nullptr;  // weak: meaningful only while !done
};

/// Anything with IsCompleted() and GetResult() (the tasks) can be awaited in a
/// routine; it is polled once per frame.
template <class A>
concept PolledAwaitable = requires(A& a) {
  { a.IsCompleted() } -> std::convertible_to<bool>;
  a.GetResult();
};
}  // namespace detail

/// The handle StartCoroutine returns: for StopCoroutine, and to be awaited by
/// another routine. An empty handle means the routine was not started.
class Coroutine {
 public:
  Coroutine() = default;
  explicit operator bool() const { return status_ != nullptr; }
  /// True once the routine ended, was stopped or was abandoned by an error.
  bool IsDone() const { return !status_ || status_->done; }

 private:
  friend class Behaviour;
  friend class RoutineScheduler;
  friend class Routine;
  friend class RoutineWait;
  explicit Coroutine(std::shared_ptr<detail::RoutineStatus> s) : status_(std::move(s)) {}
  std::shared_ptr<detail::RoutineStatus> status_;
};

/// What a routine's step handed back to whoever steps it. Move-only: a nested
/// routine inside it is owned by it.
class RoutineWait {
 public:
  enum class Kind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Until, While, Nested };

  RoutineWait() = default;
  RoutineWait(NextFrame) : kind_(Kind::NextFrame) {}
  RoutineWait(WaitForSeconds w) : kind_(Kind::Seconds), seconds_(w.seconds) {}
  RoutineWait(WaitForSecondsRealtime w) : kind_(Kind::SecondsRealtime), seconds_(w.seconds) {}
  RoutineWait(WaitForEndOfFrame) : kind_(Kind::EndOfFrame) {}
  RoutineWait(WaitUntil w) : kind_(Kind::Until), predicate_(std::move(w.predicate)) {}
  RoutineWait(WaitWhile w) : kind_(Kind::While), predicate_(std::move(w.predicate)) {}
  RoutineWait(Coroutine started);
  RoutineWait(CustomYieldInstruction& custom)
      : kind_(Kind::While), predicate_([&custom] { return custom.keepWaiting(); }) {}
  RoutineWait(std::shared_ptr<CustomYieldInstruction> custom)
      : kind_(Kind::While), predicate_([custom] { return custom && custom->keepWaiting(); }) {}
  RoutineWait(class Routine&& nested);
  RoutineWait(RoutineWait&& o) noexcept;
  RoutineWait& operator=(RoutineWait&& o) noexcept;
  ~RoutineWait();

  Kind kind() const { return kind_; }
  float seconds() const { return seconds_; }
  /// For Until and While; null predicates count as satisfied.
  const std::function<bool()>& predicate() const { return predicate_; }

 private:
  friend class RoutineScheduler;
  Kind kind_ = Kind::None;
  float seconds_ = 0;
  std::function<bool()> predicate_;
  std::coroutine_handle<> nested_;  // owned
};

class Routine {
 public:
  struct promise_type {
    RoutineWait current;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct WaitAwaiter {
      promise_type& promise;
      RoutineWait wait;
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) noexcept { promise.current = std::move(wait); }
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(NextFrame w) { return {*this, RoutineWait(w)}; }
    WaitAwaiter await_transform(WaitForSeconds w) { return {*this, RoutineWait(w)}; }
    WaitAwaiter await_transform(WaitForSecondsRealtime w) { return {*this, RoutineWait(w)}; }
    WaitAwaiter await_transform(WaitForEndOfFrame w) { return {*this, RoutineWait(w)}; }
    WaitAwaiter await_transform(WaitUntil w) { return {*this, RoutineWait(std::move(w))}; }
    WaitAwaiter await_transform(WaitWhile w) { return {*this, RoutineWait(std::move(w))}; }
    WaitAwaiter await_transform(Coroutine c) { return {*this, RoutineWait(std::move(c))}; }
    WaitAwaiter await_transform(Routine&& r) { return {*this, RoutineWait(std::move(r))}; }
    WaitAwaiter await_transform(RoutineWait&& w) { return {*this, std::move(w)}; }
    WaitAwaiter await_transform(CustomYieldInstruction& w) { return {*this, RoutineWait(w)}; }
    template <std::derived_from<CustomYieldInstruction> W>
    WaitAwaiter await_transform(std::shared_ptr<W> w) {
      return {*this, RoutineWait(std::shared_ptr<CustomYieldInstruction>(std::move(w)))};
    }

    template <detail::PolledAwaitable A>
    auto await_transform(A&& awaitable) {
      struct PolledAwaiter {
        promise_type& promise;
        std::conditional_t<std::is_lvalue_reference_v<A>, A, std::decay_t<A>> inner;
        bool await_ready() { return inner.IsCompleted(); }
        void await_suspend(std::coroutine_handle<>) {
          promise.current = RoutineWait(WaitUntil{[this] { return inner.IsCompleted(); }});
        }
        decltype(auto) await_resume() { return inner.GetResult(); }
      };
      return PolledAwaiter{*this, std::forward<A>(awaitable)};
    }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(handle_); }
  /// True when there is nothing more to run (finished, or empty).
  bool done() const { return !handle_ || handle_.done(); }

  /// For code that drives a routine by hand: runs the next step. True when the
  /// routine handed back a wait (see Current), false when it has finished. An
  /// exception thrown by the step comes out of this call.
  bool MoveNext();
  /// The wait the last step handed back.
  const RoutineWait& Current() const;
  /// Takes the last wait out, so that a driving routine can co_await it.
  RoutineWait TakeCurrent();

 private:
  friend class RoutineWait;
  friend class RoutineScheduler;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace engine
