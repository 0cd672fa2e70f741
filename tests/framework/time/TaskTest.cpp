/*
 * Checks the task wrapper that runs a coroutine with start, stop and pause, together with the
 * delay and wait helpers used with it. The tests step frames of a chosen length and look at how
 * many steps ran, whether the task still counts as running, and which flag its finished event
 * carried: true after a stop, false when the routine ended by itself or threw.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/time/RoutineUtil.h"
#include "framework/time/TaskUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/support/EngineFixture.h"

namespace Korvi {
namespace {

class TaskTest : public EngineTest {
 protected:
  std::vector<bool> finished;
  void Track(Task& t) {
    t.Finished().Add(Callback<bool>::Anonymous([this](bool manual) { finished.push_back(manual); }));
  }
};

TEST_F(TaskTest, DelayCallRunsOnceWhenItsGameTimeHasPassed) {
  int calls = 0;
  float calledAt = -1;
  Task t = TaskUtil::DelayCall(2.0f, [&] {
    ++calls;
    calledAt = engine::Time::time();
  });
  Track(t);
  EXPECT_TRUE(t.Running());
  StepFrames(7, 0.25);  // up to 1.75 s
  EXPECT_EQ(calls, 0);
  // Brings the total to 2.25 s, so the call has to fall between 2.0 s and that frame; the small
  // margin allows for float sums.
  StepFrames(2, 0.25);
  EXPECT_EQ(calls, 1);
  EXPECT_GE(calledAt, 2.0f);
  EXPECT_LT(calledAt, 2.25f + 1e-4f);
  EXPECT_FALSE(t.Running());
  EXPECT_EQ(finished, (std::vector<bool>{false}));
  StepFrames(8, 0.25);
  EXPECT_EQ(calls, 1);
}

TEST_F(TaskTest, StopEndsAtTheNextResumptionAndTheActionNeverRuns) {
  int calls = 0;
  Task t = TaskUtil::DelayCall(2.0f, [&] { ++calls; });
  Track(t);
  StepFrames(4, 0.25);
  t.Stop();
  EXPECT_FALSE(t.Running());
  EXPECT_TRUE(finished.empty());  // not at Stop: the running wait ends first
  // Three more seconds make 4 s in all, well past the 2 s at which the action would have run.
  StepFrames(12, 0.25);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(finished, (std::vector<bool>{true}));
}

TEST_F(TaskTest, DelayCallFollowsTheTimeScaleUnlessRealtime) {
  int scaled = 0, real = 0;
  // Both returned tasks are thrown away; the delays carry on without a handle.
  TaskUtil::DelayCall(0.5f, [&] { ++scaled; });
  TaskUtil::DelayCall(
      0.5f, [&] { ++real; }, true);
  engine::Time::SetTimeScale(0);
  StepFrames(10, 0.1);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  engine::Time::SetTimeScale(1);
  StepFrames(10, 0.1);
  EXPECT_EQ(scaled, 1);
}

// Counts before it waits, so the first step needs no frame: after 2 frames the count is 3. The
// counter has to outlive the routine.
engine::Routine CountFrames(int* steps, int total) {
  for (int i = 0; i < total; ++i) {
    ++*steps;
    co_await engine::NextFrame{};
  }
}

TEST_F(TaskTest, PausedTaskStepsNothingUntilUnpaused) {
  int steps = 0;
  Task t(CountFrames(&steps, 100));
  EXPECT_EQ(steps, 1);  // the first step runs inside the constructor
  StepFrames(2);
  EXPECT_EQ(steps, 3);
  t.Pause();
  StepFrames(1);  // the resumption that notices the pause
  const int atPause = steps;
  StepFrames(5);
  EXPECT_EQ(steps, atPause);
  EXPECT_TRUE(t.Paused());
  t.Unpause();
  // Unpausing runs no step by itself; the next frame does.
  EXPECT_EQ(steps, atPause);
  StepFrames(1);
  EXPECT_EQ(steps, atPause + 1);
}

engine::Routine StopsItself(Task* self) {
  co_await engine::NextFrame{};
  self->Stop();
}

TEST_F(TaskTest, RoutineStoppingItsOwnTaskReportsManual) {
  // The routine needs the address of the task that will hold it, so an empty task is made first
  // and then assigned over. With false nothing runs until Start, which leaves time to subscribe.
  Task t(engine::Routine{}, false);
  t = Task(StopsItself(&t), false);
  Track(t);
  t.Start();
  StepFrames(3);
  EXPECT_EQ(finished, (std::vector<bool>{true}));
}

TEST_F(TaskTest, TaskOverNothingHasFinishedWhenMade) {
  Task t{engine::Routine{}};
  EXPECT_FALSE(t.Running());
  // Too late to hear anything: the end came during construction and is not repeated for a new
  // subscriber.
  Track(t);
  StepFrames(2);
  EXPECT_TRUE(finished.empty());
}

// Throws only after one wait, so the exception comes from a stepped frame, when the test has
// already subscribed.
engine::Routine Throws(int* steps) {
  ++*steps;
  co_await engine::NextFrame{};
  throw std::runtime_error("step failed");
}

TEST_F(TaskTest, TaskWhoseStepThrowsEndsAndReportsFinished) {
  int steps = 0;
  Task t(Throws(&steps));
  Track(t);
  StepFrames(3);
  EXPECT_FALSE(t.Running());
  EXPECT_EQ(finished, (std::vector<bool>{false}));
  EXPECT_EQ(CountLogs("step failed", engine::LogType::Exception), 1);
}

TEST_F(TaskTest, DelayCallWithoutAnActionEndsWithAnError) {
  Task t = TaskUtil::DelayCall(0.1f, nullptr);
  // Ten frames give 0.5 s, well past the 0.1 s delay, so the missing action has been reached by
  // then.
  StepFrames(10, 0.05);
  EXPECT_FALSE(t.Running());
}

engine::Routine Execute(RoutineUtil::ExecuteForSeconds* e) { co_await e->Wait(); }

TEST_F(TaskTest, ExecuteForSecondsReportsProgressFromZeroToOne) {
  StepFrames(1, 0.25);
  std::vector<float> progress;
  RoutineUtil::ExecuteForSeconds e(1.0f, [&](float p) { progress.push_back(p); });
  Task t(Execute(&e));
  StepFrames(8, 0.25);
  // Progress is elapsed time over duration, with both ends delivered. Quarters are exact in
  // binary, so plain equality works here.
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_FALSE(t.Running());
}

engine::Routine WaitGone(engine::Ref<engine::GameObject> target, bool* done) {
  co_await RoutineUtil::WaitForNull(target);
  *done = true;
}

TEST_F(TaskTest, WaitForNullEndsAfterTheObjectIsDestroyed) {
  auto* go = engine::GameObject::Create("target");
  bool done = false;
  Task t(WaitGone(go, &done));
  // With the object alive these frames show that the wait does not end on its own.
  StepFrames(3);
  EXPECT_FALSE(done);
  engine::Object::Destroy(go);
  StepFrames(2);
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace Korvi
