/*
 * Completes task states and decides when waiting ones are due. MakeWait parks a state in the
 * scheduler under its phase; Run polls that phase and finishes the states that are ready, which
 * calls onDone and then resumes the awaiting coroutine. WhenAny and WhenAll build on the same
 * onDone slot. An error is logged unless it is a cancellation or its observed flag shows that
 * someone has taken it. Coroutine frames link themselves into one list, which Reset empties.
 */
#include "platform/engine/Task.h"

#include <string>

#include <stdexcept>
#include "platform/engine/Log.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/TaskScheduler.h"
#include "platform/engine/Time.h"

namespace engine {
namespace detail {
namespace {

TaskFrameLink*& FrameListHead() {
  static TaskFrameLink* head = nullptr;
  return head;
}

std::string Describe(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown error";
  }
}

bool IsCancellation(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

std::string Where(const std::source_location& w) { return std::string(w.file_name()) + ":" + std::to_string(w.line()); }

}  // namespace

// Promises derive from this link, so a coroutine frame joins the list when it is created and
// leaves it when it is destroyed.
TaskFrameLink::TaskFrameLink() {
  TaskFrameLink*& head = FrameListHead();
  next = head;
  if (head) head->prev = this;
  head = this;
}

TaskFrameLink::~TaskFrameLink() {
  if (prev)
    prev->next = next;
  else
    FrameListHead() = next;
  if (next) next->prev = prev;
}

TaskStateBase::~TaskStateBase() {
  if (error && !observed && !IsCancellation(error))
    Log::Exception("A task failed and nobody awaited it: " + Describe(error));
}

bool TaskStateBase::IsCanceled() const { return error && IsCancellation(error); }

void TaskStateBase::ThrowIfFailed() {
  // Set before the rethrow, so that the destructor does not report an error the caller has
  // received.
  observed = true;
  if (error) std::rethrow_exception(error);
}

std::coroutine_handle<> TaskStateBase::Finish() noexcept {
  // Set first, so that the callback and the resumed coroutine both see a completed task.
  done = true;
  if (error && forgotten) {
    observed = true;
    if (!IsCancellation(error))
      Log::Exception("The task forgotten at " + Where(forgottenAt) + " failed: " + Describe(error));
  }
  if (onDone) {
    // Moved out before the call, so that the slot is already empty while the callback runs and its
    // captures are released afterwards.
    auto callback = std::move(onDone);
    onDone = nullptr;
    try {
      callback(*this);
    } catch (const std::exception& e) {
      Log::Exception(std::string("Exception in a task completion: ") + e.what());
    }
  }
  if (continuation) return std::exchange(continuation, {});
  return std::noop_coroutine();
}

void TaskStateBase::FinishAndResume() noexcept {
  // The handle is kept in a local because resuming it may release the last reference to this
  // state.
  std::coroutine_handle<> next = Finish();
  next.resume();
}

void TaskStateBase::Fail(std::exception_ptr e) noexcept {
  error = std::move(e);
  FinishAndResume();
}

void ForgetState(const std::shared_ptr<TaskStateBase>& state, std::source_location where) {
  state->forgotten = true;
  state->forgottenAt = where;
  // A task may have failed before it was forgotten, and Finish has then already run without
  // logging. A task still running is left for Finish to report.
  if (state->done && state->error && !state->observed) {
    state->observed = true;
    if (!IsCancellation(state->error))
      Log::Exception("The task forgotten at " + Where(where) + " failed: " + Describe(state->error));
  }
}

Task<void> MakeWait(int kind, PlayerLoopTiming timing, double amount, std::function<bool()> predicate,
                    CancellationToken token) {
  if (token.IsCancellationRequested()) return Task<void>::FromCanceled();
  auto state = std::make_shared<TaskState<void>>();
  // Delays and frame waits store an absolute deadline: 0.5 seconds asked for at time 10 gives
  // 10.5, and one frame asked for in frame 100 gives 101.
  double target = amount;
  if (kind == kDelay) target = Time::timeAsDouble() + amount;
  if (kind == kDelayRealtime) target = Time::unscaledTimeAsDouble() + amount;
  if (kind == kFrames) target = static_cast<double>(Time::frameCount() + static_cast<long>(amount));
  TaskScheduler::Get().Add(timing, TaskScheduler::Wait{kind, target, state, token.state(), std::move(predicate)});
  return Task<void>(state);
}

Task<int> MakeWhenAny(std::vector<std::shared_ptr<TaskStateBase>> states) {
  auto result = std::make_shared<TaskState<int>>();
  // When several tasks are already complete the lowest index wins, and the loop stops before
  // hooking the rest. A loser's error is not marked observed, so it can still be logged.
  for (size_t i = 0; i < states.size() && !result->done; ++i) {
    auto& s = states[i];
    int index = static_cast<int>(i);
    auto settle = [result, index](TaskStateBase& winner) {
      if (result->done) return;
      if (winner.error) {
        winner.observed = true;
        result->Fail(winner.error);
      } else {
        // Stored before finishing, because the awaiting coroutine resumes inside that call and
        // takes the value at once.
        result->value = index;
        result->FinishAndResume();
      }
    };
    if (s->done)
      settle(*s);
    else if (s->onDone || s->continuation)
      result->Fail(std::make_exception_ptr(std::logic_error("WhenAny: a task is already awaited")));
    else
      s->onDone = settle;
  }
  return Task<int>(result);
}

Task<void> MakeWhenAll(std::vector<std::shared_ptr<TaskStateBase>> states) {
  auto result = std::make_shared<TaskState<void>>();
  struct Count {
    size_t left;
    std::exception_ptr first;
  };
  // Shared by the callbacks. With three tasks, left goes 3, 2, 1, 0, and the last one to finish
  // settles the result with the first error seen, if any. Later errors are marked observed and
  // dropped.
  auto count = std::make_shared<Count>(Count{states.size(), nullptr});
  // With no tasks no callback would ever count down to zero, so the result is completed here.
  if (states.empty()) {
    result->done = true;
    return Task<void>(result);
  }
  for (auto& s : states) {
    auto settle = [result, count](TaskStateBase& one) {
      if (one.error) {
        one.observed = true;
        if (!count->first) count->first = one.error;
      }
      if (--count->left == 0) {
        if (count->first)
          result->Fail(count->first);
        else
          result->FinishAndResume();
      }
    };
    if (s->done)
      settle(*s);
    else
      s->onDone = settle;
  }
  return Task<void>(result);
}

}  // namespace detail

// ---- TaskScheduler ----

// Frame times are sums of float steps; a deadline reached "exactly" must not
// slip a frame on rounding noise.
constexpr double kTimeSlack = 1e-6;

TaskScheduler& TaskScheduler::Get() {
  static TaskScheduler scheduler;
  return scheduler;
}

void TaskScheduler::Add(PlayerLoopTiming timing, Wait wait) {
  // A wait made during its own phase goes to incoming: it misses the current pass, and waits does
  // not reallocate while Run holds a reference into it.
  Phase& p = phases_[static_cast<int>(timing)];
  (p.running || (PlayerLoop::InFrame() && PlayerLoop::CurrentTiming() == timing) ? p.incoming : p.waits)
      .push_back(std::move(wait));
}

void TaskScheduler::Run(PlayerLoopTiming timing) {
  Phase& p = phases_[static_cast<int>(timing)];
  p.running = true;
  double time = Time::timeAsDouble(), unscaled = Time::unscaledTimeAsDouble();
  double frame = static_cast<double>(Time::frameCount());
  size_t n = p.waits.size();
  bool anyDone = false;
  for (size_t i = 0; i < n; ++i) {
    Wait& w = p.waits[i];
    std::exception_ptr error;
    bool ready = false;
    // Checked before the condition, so a cancelled wait ends as cancelled even when it is also
    // due.
    if (w.token && w.token->cancelled) {
      error = std::make_exception_ptr(OperationCanceledException());
      ready = true;
    } else {
      switch (w.kind) {
        case detail::kYield:
          ready = true;
          break;
        case detail::kFrames:
          ready = frame >= w.amount;
          break;
        case detail::kDelay:
          // With a deadline of 0.5, a summed time of 0.4999995 passes, since the slack lifts it to
          // 0.5000005.
          ready = time + kTimeSlack >= w.amount;
          break;
        case detail::kDelayRealtime:
          ready = unscaled + kTimeSlack >= w.amount;
          break;
        case detail::kUntil:
        case detail::kWhile:
          try {
            // A missing predicate counts as true for kUntil and false for kWhile, so either wait
            // completes at once.
            bool value = w.predicate ? w.predicate() : w.kind == detail::kUntil;
            ready = w.kind == detail::kUntil ? value : !value;
          } catch (...) {
            error = std::current_exception();
            ready = true;
          }
          break;
      }
    }
    if (!ready) continue;
    // The emptied state marks the entry as finished. Erasing waits until after the loop, so
    // indexes stay valid while resumed code runs.
    auto state = std::move(w.state);
    w.predicate = nullptr;
    anyDone = true;
    if (error)
      state->Fail(error);
    else
      state->FinishAndResume();
  }
  if (anyDone) std::erase_if(p.waits, [](const Wait& w) { return !w.state; });
  p.running = false;
  if (!p.incoming.empty()) {
    for (auto& w : p.incoming) p.waits.push_back(std::move(w));
    p.incoming.clear();
  }
}

size_t TaskScheduler::pendingCount() const {
  size_t n = 0;
  for (auto& p : phases_) n += p.waits.size() + p.incoming.size();
  return n;
}

// Dropped waits are not completed, so their awaiting coroutines stay suspended until the loop
// below destroys them. Each destroyed frame unlinks itself, which moves the head on and ends the
// loop.
void TaskScheduler::Reset() {
  for (auto& p : phases_) {
    p.waits.clear();
    p.incoming.clear();
    p.running = false;
  }
  // Task coroutines still suspended can never resume now: free them.
  while (detail::TaskFrameLink* head = detail::FrameListHead()) head->frame.destroy();
}

}  // namespace engine
