#pragma once
// Engine-internal: runs every started routine. Behaviour::StartCoroutine is
// the public way in.

#include <coroutine>
#include <memory>
#include <source_location>
#include <vector>

#include "platform/engine/Routine.h"

namespace engine {

class RoutineScheduler {
 public:
  static RoutineScheduler& Get();

  Coroutine Start(Behaviour* owner, Routine routine, std::source_location where);
  void Stop(Behaviour* owner, const Coroutine& routine);
  void StopAllOf(Behaviour* owner);
  /// Resumes every routine whose wait is over: the Update pass handles all
  /// waits but the end of the frame, the EndOfFrame pass only that one.
  void RunUpdatePass() { RunPass(false); }
  void RunEndOfFramePass() { RunPass(true); }
  size_t pendingCount() const { return records_.size(); }
  void Reset();

 private:
  using Handle = std::coroutine_handle<Routine::promise_type>;
  struct Record {
    Behaviour* owner;           // weak: the record is stopped before its owner goes
    std::vector<Handle> stack;  // owned frames; the innermost nested routine last
    std::shared_ptr<detail::RoutineStatus> status;
    std::source_location where;
    RoutineWait::Kind kind = RoutineWait::Kind::None;
    double deadline = 0;
    long startFrame = 0;
    bool stopped = false;
    bool running = false;
  };
  void RunPass(bool endOfFrame);
  void Step(size_t index);
  void Finish(Record& r);
  static void DestroyFrames(Record& r);
  void Compact();

  std::vector<Record> records_;
  int nextId_ = 1;
  int passDepth_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
