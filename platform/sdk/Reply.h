#pragma once
// How a stand-in service answers a request, so that tests can play every case
// a real service shows: an answer at once, a failure, an answer some frames
// later, no answer at all, or an answer raised on a worker thread (which is
// queued and run on the main thread at the next Initialization phase, as the
// phone's SDKs hand their callbacks to the game).

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

enum class ReplyOutcome { Succeed, Fail, Cancel };
enum class ReplyTiming { Immediate, Late, Never, OtherThread };

struct ReplyScript {
  ReplyOutcome outcome = ReplyOutcome::Succeed;
  ReplyTiming timing = ReplyTiming::Immediate;
  int lateFrames = 1;  // for Late: frames (Update phase) before the answer

  static ReplyScript Succeed() { return {}; }
  static ReplyScript Fail() { return {ReplyOutcome::Fail}; }
  static ReplyScript Cancel() { return {ReplyOutcome::Cancel}; }
  static ReplyScript Late(int frames, ReplyOutcome o = ReplyOutcome::Succeed) { return {o, ReplyTiming::Late, frames}; }
  static ReplyScript Never() { return {ReplyOutcome::Succeed, ReplyTiming::Never}; }
  static ReplyScript FromWorker(ReplyOutcome o = ReplyOutcome::Succeed) { return {o, ReplyTiming::OtherThread}; }
};

/// Runs answers by their script. Worker threads are joined by JoinWorkers and
/// at exit.
class ReplyDispatcher {
 public:
  static void Deliver(const ReplyScript& script, std::function<void()> answer);
  /// Waits for every worker thread started so far (their answers stay queued).
  static void JoinWorkers();
  /// Answers held back by Never, in order; tests may release them late.
  static void ReleaseHeld();
  static void DropHeld();

 private:
  static std::mutex& mutex();
  static std::vector<std::thread>& workers();
  static std::vector<std::function<void()>>& held();
};

}  // namespace engine
