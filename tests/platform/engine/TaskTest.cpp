// Awaitable tasks: delays, frame waits, phases, conditions, when-any,
// cancellation, and errors carried to the awaiting caller.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TaskTest : public EngineTest {};

Task<> Record(Task<> wait, std::vector<std::string>& out, std::string label) {
  co_await std::move(wait);
  out.push_back(label + "@" + std::to_string(Time::frameCount()));
}

Task<int> Answer(int frames) {
  co_await Task<>::DelayFrame(frames);
  co_return 42;
}

Task<int> Failing() {
  co_await Task<>::Yield();
  throw std::runtime_error("task broke");
}

}  // namespace

TEST_F(TaskTest, DelaysAndFrameWaitsCompleteInTheFrameTheyAskFor) {
  StepFrames(1);  // frame 1; waits below start between frames 1 and 2
  std::vector<std::string> out;
  Record(Task<>::Delay(100), out, "delay100").Forget();
  Record(Task<>::DelayFrame(3), out, "frames3").Forget();
  Record(Task<>::NextFrame(), out, "next").Forget();
  Time::SetTimeScale(0.5f);
  Record(Task<>::Delay(100, true), out, "unscaled100").Forget();
  EXPECT_TRUE(out.empty());
  // Frames of 1/60 s: 100 ms of unscaled time is six frames; scaled at 0.5, twelve.
  StepFrames(14);
  EXPECT_EQ(out, (std::vector<std::string>{"next@2", "frames3@4", "unscaled100@7", "delay100@13"}));
}

TEST_F(TaskTest, AContinuationResumesInThePhaseItAskedFor) {
  std::vector<std::string> phases;
  auto where = [&](PlayerLoopTiming t, std::string label) -> Task<> {
    co_await Task<>::Yield(t);
    phases.push_back(label + (PlayerLoop::CurrentTiming() == t ? " in phase" : " in another phase"));
  };
  const std::vector<std::pair<PlayerLoopTiming, std::string>> rows = {
      {PlayerLoopTiming::Initialization, "Initialization"},
      {PlayerLoopTiming::EarlyUpdate, "EarlyUpdate"},
      {PlayerLoopTiming::FixedUpdate, "FixedUpdate"},
      {PlayerLoopTiming::PreUpdate, "PreUpdate"},
      {PlayerLoopTiming::Update, "Update"},
      {PlayerLoopTiming::PreLateUpdate, "PreLateUpdate"},
      {PlayerLoopTiming::PostLateUpdate, "PostLateUpdate"},
      {PlayerLoopTiming::EndOfFrame, "EndOfFrame"},
  };
  for (auto& [t, label] : rows) where(t, label).Forget();
  StepFrames(1);
  std::vector<std::string> expected;
  for (auto& [t, label] : rows) expected.push_back(label + " in phase");
  EXPECT_EQ(phases, expected);
}

TEST_F(TaskTest, YieldToTheRunningPhaseWaitsForTheNextFrame) {
  struct Yielder : Behaviour {
    std::vector<long> frames;
    Task<> Run() {
      co_await Task<>::Yield(PlayerLoopTiming::Update);
      frames.push_back(Time::frameCount());
      co_await Task<>::Yield(PlayerLoopTiming::PostLateUpdate);
      frames.push_back(Time::frameCount());
    }
    void Update() override {
      if (Time::frameCount() == 1) Run().Forget();
    }
  };
  auto* y = GameObject::Create("Y")->AddComponent<Yielder>();
  StepFrames(3);
  EXPECT_EQ(y->frames, (std::vector<long>{2, 2}));
}

TEST_F(TaskTest, ResultsAndErrorsReachTheAwaitingCaller) {
  std::string outcome;
  auto caller = [&]() -> Task<> {
    int v = co_await Answer(2);
    outcome = "got " + std::to_string(v);
    try {
      co_await Failing();
    } catch (const std::runtime_error& e) {
      outcome += ", caught " + std::string(e.what());
    }
  };
  Task<> t = caller();
  StepFrames(4);
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_EQ(outcome, "got 42, caught task broke");
  EXPECT_EQ(CountLogs("task broke"), 0);
}

TEST_F(TaskTest, AForgottenTaskThatFailsIsLoggedWithWhereItWasForgotten) {
  Failing().Forget();
  StepFrames(1);
  EXPECT_EQ(CountLogs("task broke", LogType::Exception), 1);
  EXPECT_TRUE(LogContains("TaskTest.cpp"));
}

TEST_F(TaskTest, ADroppedFailedTaskIsLoggedOnce) {
  { Task<int> dropped = Failing(); }
  StepFrames(2);
  EXPECT_EQ(CountLogs("task broke", LogType::Exception), 1);
}

TEST_F(TaskTest, WaitUntilPollsEachFrameAndAThrowingPredicateFailsTheTask) {
  int polls = 0;
  bool ready = false;
  Task<> waiting = Task<>::WaitUntil([&] {
    ++polls;
    return ready;
  });
  StepFrames(3);
  EXPECT_FALSE(waiting.IsCompleted());
  EXPECT_EQ(polls, 3);
  ready = true;
  StepFrames(1);
  EXPECT_TRUE(waiting.IsCompleted());

  Task<> broken = Task<>::WaitUntil([]() -> bool { throw std::runtime_error("bad predicate"); });
  StepFrames(1);
  EXPECT_TRUE(broken.IsFaulted());
  EXPECT_THROW(broken.GetResult(), std::runtime_error);
}

TEST_F(TaskTest, WhenAnyAnswersTheFirstToCompleteAndCarriesItsError) {
  int winner = -1;
  auto race = [&]() -> Task<> { winner = co_await Task<>::WhenAny(Task<>::DelayFrame(5), Task<>::DelayFrame(2)); };
  race().Forget();
  StepFrames(2);
  EXPECT_EQ(winner, 1);

  Task<int> answer = Answer(1);
  Task<> slow = Task<>::DelayFrame(10);
  int typedWinner = -1;
  auto typedRace = [&]() -> Task<> { typedWinner = co_await Task<>::WhenAny(slow, answer); };
  typedRace().Forget();
  StepFrames(1);
  EXPECT_EQ(typedWinner, 1);
  EXPECT_EQ(answer.GetResult(), 42);

  bool caught = false;
  auto failingRace = [&]() -> Task<> {
    try {
      co_await Task<>::WhenAny(Task<>::DelayFrame(10), []() -> Task<> {
        co_await Task<>::Yield();
        throw std::runtime_error("first failed");
      }());
    } catch (const std::runtime_error&) {
      caught = true;
    }
  };
  failingRace().Forget();
  StepFrames(1);
  EXPECT_TRUE(caught);
}

TEST_F(TaskTest, CancellingATokenEndsItsWaitsWithOperationCanceled) {
  CancellationTokenSource cts;
  std::string outcome;
  auto waiter = [&](CancellationToken ct) -> Task<> {
    try {
      co_await Task<>::Delay(10000, false, PlayerLoopTiming::Update, ct);
      outcome = "finished";
    } catch (const OperationCanceledException&) {
      outcome = "canceled in " + std::string(PlayerLoop::CurrentTiming() == PlayerLoopTiming::Update ? "Update" : "?");
    }
  };
  waiter(cts.Token()).Forget();
  StepFrames(2);
  cts.Cancel();
  EXPECT_EQ(outcome, "");
  StepFrames(1);
  EXPECT_EQ(outcome, "canceled in Update");

  // Already cancelled: fails at once, and a forgotten cancellation is not an error.
  Task<> late = Task<>::DelayFrame(1, PlayerLoopTiming::Update, cts.Token());
  EXPECT_TRUE(late.IsCanceled());
  late.Forget();
  EXPECT_EQ(CountLogs("canceled", LogType::Exception), 0);
}

TEST_F(TaskTest, TheDestroyTokenOfABehaviourCancelsWhenItIsDestroyed) {
  struct Owner : Behaviour {};
  auto* owner = GameObject::Create("O")->AddComponent<Owner>();
  Task<> wait = Task<>::DelayFrame(100, PlayerLoopTiming::Update, owner->GetCancellationTokenOnDestroy());
  Object::Destroy(owner->gameObject());
  StepFrames(2);
  EXPECT_TRUE(wait.IsCanceled());
}

TEST_F(TaskTest, ACompletionSourceResumesTheAwaiterWhenSet) {
  TaskCompletionSource<std::string> source;
  std::string got;
  auto waiter = [&]() -> Task<> { got = co_await source.Task(); };
  waiter().Forget();
  EXPECT_TRUE(source.TrySetResult("hello"));
  EXPECT_FALSE(source.TrySetResult("again"));
  EXPECT_EQ(got, "hello");
}

TEST_F(TaskTest, ShuttingDownFreesTasksThatWillNeverResume) {
  // Leak checking under the sanitizers turns a frame left behind into a failure.
  TaskCompletionSource<> never;
  auto stuck = [&]() -> Task<> {
    std::vector<int> payload(100, 1);
    co_await never.Task();
    payload.push_back(2);
  };
  stuck().Forget();
  Task<>::WaitUntil([] { return false; }).Forget();
  RestartEngine();
  EXPECT_FALSE(never.IsCompleted());
  never.TrySetResult();  // must not resume the freed coroutine
}

TEST_F(TaskTest, PostedWorkFromAnotherThreadRunsOnTheNextFrame) {
  std::atomic<bool> posted{false};
  bool ran = false;
  std::thread worker([&] {
    PlayerLoop::Post([&] { ran = true; });
    posted = true;
  });
  worker.join();
  EXPECT_TRUE(posted);
  EXPECT_FALSE(ran);
  StepFrames(1);
  EXPECT_TRUE(ran);
}

TEST_F(TaskTest, ATaskThatNeverWaitsIsCompleteWhenTheCallReturns) {
  auto immediate = []() -> Task<int> { co_return 5; };
  auto throwsAtOnce = []() -> Task<int> {
    throw std::invalid_argument("refused at once");
    co_return 0;
  };
  Task<int> t = immediate();
  EXPECT_TRUE(t.IsCompleted());
  EXPECT_EQ(t.GetResult(), 5);
  Task<int> f = throwsAtOnce();
  EXPECT_TRUE(f.IsFaulted());
  int got = 0;
  std::string error;
  auto caller = [&]() -> Task<> {
    got = co_await immediate();
    try {
      co_await throwsAtOnce();
    } catch (const std::invalid_argument& e) {
      error = e.what();
    }
  };
  Task<> c = caller();
  EXPECT_TRUE(c.IsCompleted());
  EXPECT_EQ(got, 5);
  EXPECT_EQ(error, "refused at once");
  EXPECT_THROW(f.GetResult(), std::invalid_argument);
}
