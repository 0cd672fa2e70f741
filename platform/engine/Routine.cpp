/*
 * Runs coroutines as stacks of frames, one record per started routine. Start takes over a
 * routine's frame and runs its first step at once; Step resumes the innermost frame until the
 * routine hands back a wait that needs time, and RunPass calls Step again when that wait is over.
 * Ending a routine only marks its record, and Compact removes it when the outermost pass ends, so
 * indices stay valid during a pass. A frame has one owner at a time: Routine, RoutineWait or the
 * record's stack.
 */
#include "platform/engine/Routine.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Time.h"

namespace engine {

// ---- RoutineWait ----

RoutineWait::RoutineWait(Coroutine started) : kind_(Kind::Until) {
  // The predicate shares the status, so it works after the handle and the record are gone. An
  // empty handle leaves it null, which counts as satisfied.
  auto status = started.status_;
  if (status) predicate_ = [status] { return status->done; };
}

RoutineWait::RoutineWait(Routine&& nested) : kind_(Kind::Nested) {
  // Ownership moves here, leaving the source empty so that its destructor does not destroy the
  // frame a second time.
  nested_ = std::exchange(nested.handle_, {});
  if (!nested_) kind_ = Kind::NextFrame;
}

RoutineWait::RoutineWait(RoutineWait&& o) noexcept
    : kind_(o.kind_), seconds_(o.seconds_), predicate_(std::move(o.predicate_)), nested_(std::exchange(o.nested_, {})) {
  o.kind_ = Kind::None;
}

RoutineWait& RoutineWait::operator=(RoutineWait&& o) noexcept {
  if (this != &o) {
    if (nested_) nested_.destroy();
    kind_ = std::exchange(o.kind_, Kind::None);
    seconds_ = o.seconds_;
    predicate_ = std::move(o.predicate_);
    nested_ = std::exchange(o.nested_, {});
  }
  return *this;
}

RoutineWait::~RoutineWait() {
  if (nested_) nested_.destroy();
}

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::MoveNext() {
  if (!handle_ || handle_.done()) return false;
  handle_.resume();
  // By now the coroutine rests at its final suspend point. Taking the error out means it is thrown
  // once, and a further call returns false.
  if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
  return !handle_.done();
}

const RoutineWait& Routine::Current() const {
  static const RoutineWait none;
  return handle_ ? handle_.promise().current : none;
}

RoutineWait Routine::TakeCurrent() {
  if (!handle_) return {};
  // Moves the wait out, so the promise is left with kind None and no longer owns a nested frame.
  return std::move(handle_.promise().current);
}

// ---- RoutineScheduler ----

// Frame times are sums of float steps; a deadline reached "exactly" must not
// slip a frame on rounding noise.
constexpr double kTimeSlack = 1e-6;

RoutineScheduler& RoutineScheduler::Get() {
  static RoutineScheduler scheduler;
  return scheduler;
}

Coroutine RoutineScheduler::Start(Behaviour* owner, Routine routine, std::source_location where) {
  if (!routine) {
    Log::Error("StartCoroutine: the routine is empty");
    return {};
  }
  auto status = std::make_shared<detail::RoutineStatus>();
  status->id = nextId_++;
  status->owner = owner;
  // The handle is taken out of the parameter, whose destructor would otherwise destroy the frame
  // on return.
  Record r{owner, {std::exchange(routine.handle_, {})}, status, where};
  records_.push_back(std::move(r));
  ++owner->runningRoutines_;
  // The first step runs before the caller gets its handle, so a routine that never waits is
  // already done by then.
  Step(records_.size() - 1);
  return Coroutine(status);
}

void RoutineScheduler::DestroyFrames(Record& r) {
  // Innermost first, because a nested frame may refer to locals of the routine that awaits it.
  for (auto it = r.stack.rbegin(); it != r.stack.rend(); ++it) it->destroy();
  r.stack.clear();
}

void RoutineScheduler::Finish(Record& r) {
  if (r.status->done) return;
  r.status->done = true;
  r.stopped = true;
  dirty_ = true;
  if (r.owner) --r.owner->runningRoutines_;
  // A frame must not be destroyed while it executes. If the routine stops itself, Step destroys
  // its frames once control is back.
  if (!r.running) DestroyFrames(r);
}

void RoutineScheduler::Stop(Behaviour* owner, const Coroutine& routine) {
  // A handle belonging to another behaviour is ignored, as is one already done.
  if (!routine.status_ || routine.status_->done || routine.status_->owner != owner) return;
  for (auto& r : records_)
    if (r.status == routine.status_) {
      Finish(r);
      return;
    }
}

void RoutineScheduler::StopAllOf(Behaviour* owner) {
  if (owner->runningRoutines_ == 0) return;
  for (auto& r : records_)
    if (r.owner == owner && !r.stopped) Finish(r);
}

void RoutineScheduler::Step(size_t index) {
  records_[index].running = true;
  for (;;) {
    Handle h = records_[index].stack.back();
    h.resume();
    Record& r = records_[index];  // resuming may have started routines and moved the records
    if (r.stopped) break;
    auto& promise = h.promise();
    if (h.done()) {
      if (promise.error) {
        std::string what = "unknown error";
        try {
          std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
          what = e.what();
        } catch (...) {
        }
        Log::Exception("Exception in the routine started at " + std::string(r.where.file_name()) + ":" +
                       std::to_string(r.where.line()) + " on '" + r.owner->gameObject()->name() + "': " + what);
      }
      h.destroy();
      r.stack.pop_back();
      if (r.stack.empty()) {
        r.running = false;
        Finish(r);
        return;
      }
      continue;  // the enclosing routine goes on at once
    }
    RoutineWait& wait = promise.current;
    if (wait.kind() == RoutineWait::Kind::Nested) {
      // The wait stores an untyped handle. Restoring the promise type is valid because only the
      // constructor taking a Routine fills it.
      r.stack.push_back(Handle::from_address(std::exchange(wait.nested_, {}).address()));
      wait = RoutineWait();
      continue;  // the nested routine's first step runs now
    }
    // None arises when a moved-from or default wait is awaited; it is treated as a wait for the
    // next frame.
    r.kind = wait.kind() == RoutineWait::Kind::None ? RoutineWait::Kind::NextFrame : wait.kind();
    r.startFrame = Time::frameCount();
    // Counted from the moment of this step: 0.5 seconds asked for at time 2.0 gives the deadline
    // 2.5.
    if (r.kind == RoutineWait::Kind::Seconds) r.deadline = Time::timeAsDouble() + wait.seconds();
    if (r.kind == RoutineWait::Kind::SecondsRealtime)
      r.deadline = Time::realtimeSinceStartupAsDouble() + wait.seconds();
    break;
  }
  Record& r = records_[index];
  r.running = false;
  if (r.stopped) DestroyFrames(r);
}

void RoutineScheduler::RunPass(bool endOfFrame) {
  ++passDepth_;
  // Routines started during the pass land beyond n and are left for a later one; Start has already
  // run their first step.
  size_t n = records_.size();
  long frame = Time::frameCount();
  for (size_t i = 0; i < n; ++i) {
    Record& r = records_[i];
    if (r.stopped || r.running) continue;
    bool ready = false;
    using K = RoutineWait::Kind;
    if (endOfFrame) {
      ready = r.kind == K::EndOfFrame;
    } else if (r.kind != K::EndOfFrame && frame > r.startFrame) {
      // Reached only in a later frame than the wait began: a wait handed back in frame 10 is first
      // tested in frame 11.
      switch (r.kind) {
        case K::Seconds:
          // With a deadline of 2.0, a clock at 1.9999999 is already enough.
          ready = Time::timeAsDouble() + kTimeSlack >= r.deadline;
          break;
        case K::SecondsRealtime:
          ready = Time::realtimeSinceStartupAsDouble() + kTimeSlack >= r.deadline;
          break;
        case K::Until:
        case K::While: {
          // Copied first, because the predicate may start routines and so move the records. The
          // predicate itself lives in the coroutine frame, which stays put.
          K kind = r.kind;
          const auto& pred = r.stack.back().promise().current.predicate();
          try {
            // A null predicate yields true for Until and false for While, so both are ready.
            bool value = pred ? pred() : kind == K::Until;
            ready = kind == K::Until ? value : !value;
          } catch (const std::exception& e) {
            Log::Exception("Exception in the wait condition of the routine started at " +
                           std::string(r.where.file_name()) + ":" + std::to_string(r.where.line()) + ": " + e.what());
            Finish(records_[i]);
            continue;
          }
          break;
        }
        default:
          ready = true;
          break;
      }
    }
    if (ready && !records_[i].stopped) Step(i);
  }
  --passDepth_;
  // Erasing shifts later records down, which would upset the index of an enclosing pass, so only
  // the outermost one does it.
  if (passDepth_ == 0 && dirty_) Compact();
}

void RoutineScheduler::Compact() {
  std::erase_if(records_, [](Record& r) {
    if (!r.stopped || r.running) return false;
    DestroyFrames(r);
    return true;
  });
  dirty_ = false;
}

void RoutineScheduler::Reset() {
  for (auto& r : records_) {
    // Marked done so that handles still held elsewhere report the end. Owners are not touched;
    // Engine::Shutdown has reset the world before this call.
    r.status->done = true;
    DestroyFrames(r);
  }
  records_.clear();
  dirty_ = false;
}

}  // namespace engine
