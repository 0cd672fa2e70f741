/*
 * Runs a scripted answer at once, after some Update frames, on release, or through the player loop
 * from a new thread. The worker list is reached under the mutex, while the held list is used
 * without it, so Never, ReleaseHeld and DropHeld belong on one thread.
 */
#include "platform/sdk/Reply.h"

#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Task.h"

namespace engine {

namespace {
Task<> AnswerLater(int frames, std::function<void()> answer) {
  co_await Task<>::DelayFrame(frames < 1 ? 1 : frames, PlayerLoopTiming::Update);
  answer();
}

struct WorkerJoiner {
  ~WorkerJoiner() { ReplyDispatcher::JoinWorkers(); }
};
}  // namespace

std::mutex& ReplyDispatcher::mutex() {
  static std::mutex m;
  return m;
}
std::vector<std::thread>& ReplyDispatcher::workers() {
  static std::vector<std::thread> w;
  // Built after the list and so destroyed before it: the threads are joined first, as destroying a
  // joinable std::thread ends the process.
  static WorkerJoiner joiner;
  return w;
}
std::vector<std::function<void()>>& ReplyDispatcher::held() {
  static std::vector<std::function<void()>> h;
  return h;
}

void ReplyDispatcher::Deliver(const ReplyScript& script, std::function<void()> answer) {
  switch (script.timing) {
    case ReplyTiming::Immediate:
      answer();
      return;
    case ReplyTiming::Late:
      AnswerLater(script.lateFrames, std::move(answer)).Forget();
      return;
    case ReplyTiming::Never:
      held().push_back(std::move(answer));
      return;
    case ReplyTiming::OtherThread: {
      std::lock_guard lock(mutex());
      workers().emplace_back([a = std::move(answer)]() mutable { PlayerLoop::Post(std::move(a)); });
      return;
    }
  }
}

void ReplyDispatcher::JoinWorkers() {
  std::vector<std::thread> running;
  {
    std::lock_guard lock(mutex());
    // The lock is let go before joining, so a worker added meanwhile does not block; it waits for
    // the next JoinWorkers.
    running.swap(workers());
  }
  for (auto& t : running)
    if (t.joinable()) t.join();
}

void ReplyDispatcher::ReleaseHeld() {
  // Answers run from a local list, so one that is held again during the loop waits for the next
  // release.
  auto answers = std::move(held());
  held().clear();
  for (auto& a : answers) a();
}

void ReplyDispatcher::DropHeld() { held().clear(); }

}  // namespace engine
