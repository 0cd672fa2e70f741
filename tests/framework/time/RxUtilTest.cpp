/*
 * Checks frame delays, time delays, skippable waits and the logging wrappers around tasks, on a
 * clock that the tests step. Order within a frame is read from one shared list of strings: a probe
 * component starts a delay from its Update, and the call, the delayed action and each LateUpdate
 * append their name and frame number. Tests that care only about the outcome hold the returned
 * task and step time instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/time/AsyncTaskExtension.h"
#include "framework/time/RxUtil.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/support/EngineFixture.h"

namespace Korvi {
namespace {

// Points at the running test's log so that the probe and lambdas without captures can reach it. It
// is written through without a null check, so it has to be set while a probe can still get
// updates.
std::vector<std::string>* events = nullptr;

std::string At(const char* what) { return std::string(what) + "@" + std::to_string(engine::Time::frameCount()); }

// Calls `start` from its first Update and records every LateUpdate.
struct Probe : engine::Behaviour {
  std::function<void()> start;
  void Update() override {
    if (start) {
      // Moved out and cleared before the call, so the start runs once. A moved-from std::function
      // is in an unspecified state, which is why null is assigned explicitly.
      auto s = std::move(start);
      start = nullptr;
      s();
    }
  }
  void LateUpdate() override { events->push_back(At("late")); }
};

class RxUtilTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    events = &log;
  }
  void TearDown() override {
    // The tasks go while the engine still stands, and the pointer is cleared last, after the base
    // has taken the engine down.
    pending.clear();
    EngineTest::TearDown();
    events = nullptr;
  }
  void StartInUpdate(std::function<engine::Task<>()> make) {
    auto* probe = engine::GameObject::Create("probe")->AddComponent<Probe>();
    // The delay is made during the probe's first Update and not from the test body between frames,
    // because the phase of the call is part of what is tested. The task is kept so that the test
    // can ask for its completion.
    probe->start = [this, make] {
      log.push_back(At("call"));
      pending.push_back(make());
    };
  }
  std::vector<std::string> log;
  std::vector<engine::Task<>> pending;
};

TEST_F(RxUtilTest, FrameDelaysOfOneOrLessRunAtTheEndOfTheSameFrame) {
  for (int frames : {1, 0, -3}) {
    log.clear();
    StartInUpdate([frames] { return RxUtil::DelayFrameCall(frames, [] { events->push_back(At("f")); }); });
    StepFrames(1);
    const long frame = engine::Time::frameCount();
    EXPECT_EQ(log, (std::vector<std::string>{"call@" + std::to_string(frame), "late@" + std::to_string(frame),
                                             "f@" + std::to_string(frame)}))
        << frames;
    StepFrames(1);
    // The list still holds the tasks of earlier passes, so they are checked again here.
    for (auto& t : pending) EXPECT_TRUE(t.IsCompleted());
    // Without this the probe's LateUpdate would add lines to the next pass's log and break the
    // exact comparison.
    engine::Object::DestroyImmediate(engine::GameObject::Find("probe"));
  }
}

TEST_F(RxUtilTest, FrameDelayOfTwoRunsInTheUpdatePhaseTwoFramesLater) {
  StartInUpdate([] { return RxUtil::DelayFrameCall(2, [] { events->push_back(At("f")); }); });
  StepFrames(4);
  std::vector<std::string> fs;
  for (auto& e : log)
    if (e.rfind("f@", 0) == 0 || e.rfind("call@", 0) == 0) fs.push_back(e);
  ASSERT_EQ(fs.size(), 2u);
  // Skips the five characters of "call@". A call in frame 10, say, is expected to act in frame 12.
  const long callFrame = std::stol(fs[0].substr(5));
  EXPECT_EQ(fs[1], "f@" + std::to_string(callFrame + 2));
  // In the update phase: before that frame's late update.
  auto f = std::find(log.begin(), log.end(), fs[1]);
  EXPECT_EQ(*(f + 1), "late@" + std::to_string(callFrame + 2));
}

TEST_F(RxUtilTest, DelayCallWaitsScaledTimeAndStallsAtTimeScaleZero) {
  engine::Time::SetTimeScale(0);
  bool called = false;
  auto t = RxUtil::DelayCall(0.5f, [&] { called = true; });
  // These 60 frames are 6 s of unscaled time, and none of it counts at scale 0. At scale 1 the
  // seven frames below give 0.7 s, past the 0.5 s asked for.
  StepFrames(60, 0.1);
  EXPECT_FALSE(called);
  engine::Time::SetTimeScale(1);
  StepFrames(7, 0.1);
  EXPECT_TRUE(called);
  EXPECT_TRUE(t.IsCompleted());
}

TEST_F(RxUtilTest, DelayMillisecondsRoundHalvesToEven) {
  // Nominally 2.5 and 3.5 ms: both go to the even neighbour, 2 and 4. Rounding halves up would
  // give 3 for the first.
  EXPECT_EQ(RxUtil::DelayMilliseconds(0.0025f), 2);
  EXPECT_EQ(RxUtil::DelayMilliseconds(0.0035f), 4);
  EXPECT_EQ(RxUtil::DelayMilliseconds(1.5f), 1500);
}

TEST_F(RxUtilTest, SkippableDelayEndsWhenTheConditionHoldsOrTheTimeIsUp) {
  RxUtil rx;
  bool skip = false;
  auto early = rx.DelaySkippable(5000, [&] { return skip; });
  // Only 1 s of the 5 s has passed, so the condition alone can end the wait in the two frames that
  // follow.
  StepSeconds(1.0, 0.1);
  EXPECT_FALSE(early.IsCompleted());
  skip = true;
  StepFrames(2, 0.1);
  EXPECT_TRUE(early.IsCompleted());
  EXPECT_FALSE(early.IsFaulted());

  auto late = rx.DelaySkippable(500, [] { return false; });
  StepFrames(4, 0.1);
  EXPECT_FALSE(late.IsCompleted());
  StepFrames(3, 0.1);
  EXPECT_TRUE(late.IsCompleted());
}

TEST_F(RxUtilTest, WithLogAnnouncesStartAndOnlySuccessfulEnds) {
  std::vector<std::string> heard;
  // The callbacks are kept in variables because the same ones are handed to Remove later. The
  // events are static, so a handler left behind would write to a vector that no longer exists.
  auto onStart = Callback<const std::string&>::Anonymous([&](const std::string& m) { heard.push_back("start " + m); });
  auto onFinish =
      Callback<const std::string&>::Anonymous([&](const std::string& m) { heard.push_back("finish " + m); });
  AsyncTaskExtension::OnStartLog.Add(onStart);
  AsyncTaskExtension::OnFinishLog.Add(onFinish);

  auto ok = AsyncTaskExtension::WithLog(engine::Task<>::FromResult(7), "value");
  EXPECT_EQ(ok.GetResult(), 7);
  // A failed task announces its start but no finish, and the wrapper hands the exception on to
  // whoever asks for the result.
  auto failing = AsyncTaskExtension::WithLog(
      engine::Task<>::FromException(std::make_exception_ptr(std::runtime_error("x"))), "failing");
  EXPECT_TRUE(failing.IsFaulted());
  EXPECT_THROW(failing.GetResult(), std::runtime_error);
  EXPECT_EQ(heard, (std::vector<std::string>{"start value", "finish value", "start failing"}));
  AsyncTaskExtension::OnStartLog.Remove(onStart);
  AsyncTaskExtension::OnFinishLog.Remove(onFinish);

  // A negative start value lets the check for zero or more also show that the handler ran.
  TimeSpan took(-1);
  auto onTime = Callback<const std::string&, TimeSpan>::Anonymous([&](const std::string&, TimeSpan t) { took = t; });
  AsyncTaskExtension::OnFinishTimeLog.Add(onTime);
  auto quick = AsyncTaskExtension::WithTimeLog(engine::Task<>::CompletedTask(), "quick");
  EXPECT_TRUE(quick.IsCompleted());
  EXPECT_GE(took.Ticks(), 0);
  EXPECT_LT(took.TotalSeconds(), 1.0);
  AsyncTaskExtension::OnFinishTimeLog.Remove(onTime);
}

}  // namespace
}  // namespace Korvi
