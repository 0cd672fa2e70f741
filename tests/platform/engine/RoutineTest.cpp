// Routines started on behaviours: their waits, nesting, stopping and errors.

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Adds nothing to Behaviour; it is only an owner to start routines on.
class Host : public Behaviour {};

class RoutineTest : public EngineTest {
 protected:
  Host* MakeHost(const char* name = "Host") { return GameObject::Create(name)->AddComponent<Host>(); }
  // The routines hold this by reference and write to it in later frames, so it lives in the
  // fixture and not in a helper's scope.
  std::vector<std::string> trace;
};

// Has three stretches of code parted by two frame waits; the frame numbers show when each later
// stretch ran.
Routine Steps(std::vector<std::string>& trace) {
  trace.push_back("first");
  co_await NextFrame{};
  trace.push_back("second@" + std::to_string(Time::frameCount()));
  co_await NextFrame{};
  trace.push_back("third@" + std::to_string(Time::frameCount()));
}

Routine Inner(std::vector<std::string>& trace) {
  trace.push_back("inner-begin");
  co_await NextFrame{};
  trace.push_back("inner-end");
}

Routine Outer(std::vector<std::string>& trace) {
  trace.push_back("outer-begin");
  co_await Inner(trace);
  trace.push_back("outer-end");
}

// Takes the wait by value so that the routine's own frame owns it while suspended. done is a
// reference, so the caller's variable must outlive the routine.
Routine WaitThen(RoutineWait wait, bool& done) {
  co_await std::move(wait);
  done = true;
}

}  // namespace

TEST_F(RoutineTest, TheFirstStepRunsInsideStartAndEachNextFrameWaitsOneFrame) {
  // Moves the frame count to 1, so the two waits end in frames 2 and 3.
  StepFrames(1);
  MakeHost()->StartCoroutine(Steps(trace));
  EXPECT_EQ(trace, std::vector<std::string>{"first"});
  // One frame more than needed: frame 4 must add nothing.
  StepFrames(3);
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "second@2", "third@3"}));
}

TEST_F(RoutineTest, ANestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  MakeHost()->StartCoroutine(Outer(trace));
  EXPECT_EQ(trace, (std::vector<std::string>{"outer-begin", "inner-begin"}));
  // A single frame ends both routines, so going back to the outer one costs no extra frame.
  StepFrames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST_F(RoutineTest, EachWaitResumesWhenItsConditionIsMet) {
  struct Row {
    const char* name;
    // A function rather than a ready wait, so that setting the time scale happens just before the
    // routine starts, not while the table is built.
    std::function<RoutineWait()> wait;
    std::function<void(EngineTest&)> before;  // steps that must not finish the wait
    std::function<void(EngineTest&)> after;   // steps that must
  };
  bool flag = false;
  const std::vector<Row> rows = {
      {"scaled seconds", [] { return RoutineWait(WaitForSeconds{0.5f}); }, [](EngineTest& t) { t.StepSeconds(0.4); },
       [](EngineTest& t) { t.StepSeconds(0.2); }},
      {"scaled seconds stand still at time scale 0",
       [] {
         Time::SetTimeScale(0);
         return RoutineWait(WaitForSeconds{0.1f});
       },
       [](EngineTest& t) { t.StepSeconds(1.0); },
       [](EngineTest& t) {
         Time::SetTimeScale(1);
         t.StepSeconds(0.2);
       }},
      {"real seconds run at time scale 0",
       [] {
         Time::SetTimeScale(0);
         return RoutineWait(WaitForSecondsRealtime{0.5f});
       },
       [](EngineTest& t) { t.StepSeconds(0.4); },
       [](EngineTest& t) {
         // With 0.4 s already passed, this brings the total to 0.6 s and past the 0.5 s asked for.
         // The scale then returns to 1 for the rows that follow.
         t.StepSeconds(0.2);
         Time::SetTimeScale(1);
       }},
      {"a polled condition", [&flag] { return RoutineWait(WaitUntil{[&flag] { return flag; }}); },
       [](EngineTest& t) { t.StepFrames(3); },
       [&flag](EngineTest& t) {
         flag = true;
         t.StepFrames(1);
       }},
      {"a condition while true", [&flag] { return RoutineWait(WaitWhile{[&flag] { return flag; }}); },
       [&flag](EngineTest& t) {
         // The flag is still false when the routine starts, so this row holds only if the
         // condition is first polled in a later frame and not at the co_await itself.
         flag = true;
         t.StepFrames(3);
       },
       [&flag](EngineTest& t) {
         flag = false;
         t.StepFrames(1);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    flag = false;
    bool done = false;
    MakeHost()->StartCoroutine(WaitThen(row.wait(), done));
    row.before(*this);
    EXPECT_FALSE(done);
    row.after(*this);
    EXPECT_TRUE(done);
  }
}

TEST_F(RoutineTest, EndOfFrameResumesAfterRenderingOfTheSameFrame) {
  struct Starter : Behaviour {
    std::vector<std::string>* trace;
    Routine AtEnd() {
      co_await WaitForEndOfFrame{};
      trace->push_back("end@" + std::to_string(Time::frameCount()));
    }
    void Update() override {
      // Started during Update of frame 2, so the routine is already waiting when that frame's
      // LateUpdate and rendering come.
      if (Time::frameCount() == 2) StartCoroutine(AtEnd());
    }
    void LateUpdate() override {
      if (Time::frameCount() == 2) trace->push_back("late");
    }
  };
  auto* s = GameObject::Create("S")->AddComponent<Starter>();
  s->trace = &trace;
  bool rendered = false;
  PlayerLoop::SetRenderer([&] {
    if (Time::frameCount() == 2) trace.push_back("render");
    rendered = true;
  });
  StepFrames(2);
  // The "end@2" entry shows that the wait ended in the frame it began in, not in the next one.
  EXPECT_EQ(trace, (std::vector<std::string>{"late", "render", "end@2"}));
}

TEST_F(RoutineTest, ARoutineStopsByHandleByDeactivationAndByDestruction) {
  struct Row {
    const char* name;
    std::function<void(Host*, Coroutine)> stop;
  };
  const std::vector<Row> rows = {
      {"StopCoroutine", [](Host* h, Coroutine c) { h->StopCoroutine(c); }},
      {"StopAllCoroutines", [](Host* h, Coroutine) { h->StopAllCoroutines(); }},
      {"deactivating the object", [](Host* h, Coroutine) { h->gameObject()->SetActive(false); }},
      {"deactivating a parent",
       [](Host* h, Coroutine) {
         GameObject* parent = GameObject::Create("Parent");
         // Only the parent is switched off afterwards; the host's own active setting is left
         // alone, so the stop has to reach down through the hierarchy.
         h->transform()->SetParent(parent->transform());
         parent->SetActive(false);
       }},
      {"destroying the owner", [](Host* h, Coroutine) { Object::DestroyImmediate(h); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    trace.clear();
    Host* host = MakeHost();
    Coroutine c = host->StartCoroutine(Steps(trace));
    row.stop(host, c);
    // Long enough for both remaining steps, so a routine that was not really stopped would add to
    // the trace.
    StepFrames(3);
    EXPECT_EQ(trace, std::vector<std::string>{"first"});
    // The handle must still answer after its owner has been destroyed, as in the last row.
    EXPECT_TRUE(c.IsDone());
  }
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutinesRunning) {
  Host* host = MakeHost();
  host->StartCoroutine(Steps(trace));
  // Unlike deactivating the object, this leaves the routine alone, and all three entries arrive.
  host->SetEnabled(false);
  StepFrames(2);
  EXPECT_EQ(trace.size(), 3u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  Host* host = MakeHost("Sleeper");
  host->gameObject()->SetActive(false);
  Coroutine c = host->StartCoroutine(Steps(trace));
  // A refused start answers an empty handle, and not even the first step has run.
  EXPECT_FALSE(c);
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(LogContains("'Sleeper' is inactive"));
}

TEST_F(RoutineTest, AnExceptionAbandonsOnlyThatRoutine) {
  auto failing = [](std::vector<std::string>& t) -> Routine {
    t.push_back("failing");
    co_await NextFrame{};
    throw std::runtime_error("broken step");
  };
  // The closure keeps failing as a capture, and the routine reads it from the closure, not from
  // its own frame. The closure must therefore stay alive while the routine can run, which a named
  // local ensures.
  auto outerOfFailing = [failing](std::vector<std::string>& t) -> Routine {
    co_await failing(t);
    // Reached although the inner routine threw: for the outer one, a failed inner routine counts
    // as ended.
    t.push_back("outer goes on");
  };
  Host* host = MakeHost();
  host->StartCoroutine(outerOfFailing(trace));
  std::vector<std::string> other;
  host->StartCoroutine(Steps(other));
  StepFrames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"failing", "outer goes on"}));
  EXPECT_EQ(other.size(), 3u);
  EXPECT_EQ(CountLogs("broken step", LogType::Exception), 1);
  // The log also tells which source file the failed routine belongs to.
  EXPECT_TRUE(LogContains("RoutineTest.cpp"));
}

TEST_F(RoutineTest, ARoutineCanAwaitAStartedRoutineAndATask) {
  Host* host = MakeHost();
  Coroutine first = host->StartCoroutine(Steps(trace));
  // The handle and the trace come in as parameters, so the routine does not depend on the closure
  // after its first suspension.
  auto waiter = [](Coroutine c, std::vector<std::string>& t) -> Routine {
    co_await c;
    t.push_back("after first");
    int v = co_await []() -> Task<int> {
      co_await Task<>::DelayFrame(2);
      co_return 7;
    }();
    t.push_back("task gave " + std::to_string(v));
  };
  host->StartCoroutine(waiter(first, trace));
  // Two frames finish the first routine and about two more the task; the rest is spare, as the
  // test checks order and not exact frames.
  StepFrames(6);
  ASSERT_EQ(trace.size(), 5u);
  EXPECT_EQ(trace[3], "after first");
  EXPECT_EQ(trace[4], "task gave 7");
}

TEST_F(RoutineTest, ARoutineCanBeDrivenByHand) {
  Routine r = Steps(trace);
  int steps = 0;
  // MoveNext answers true each time the routine stops at a wait and false once it has ended. Steps
  // has two waits, so the body runs twice, with no host or player loop involved.
  while (r.MoveNext()) {
    EXPECT_EQ(r.Current().kind(), RoutineWait::Kind::NextFrame);
    ++steps;
  }
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(r.done());
  // Creating the routine runs none of its body, so the exception comes out of MoveNext below.
  // Driven by hand, it reaches the caller and is not logged as it is under StartCoroutine.
  auto throwing = []() -> Routine {
    throw std::logic_error("bad");
    // Never reached, but its presence is what makes the lambda a coroutine.
    co_return;
  }();
  EXPECT_THROW(throwing.MoveNext(), std::logic_error);
}

TEST_F(RoutineTest, ACustomWaitIsPolledOncePerFrameUntilItAnswersFalse) {
  struct Countdown : CustomYieldInstruction {
    int left = 3, polls = 0;
    bool keepWaiting() override {
      ++polls;
      // Starting from 3, the polls leave 2, 1 and 0, so the third one answers false and ends the
      // wait.
      return --left > 0;
    }
  };
  // Awaited by reference, so it must outlive the routine; afterwards it still holds the number of
  // polls.
  Countdown shared;
  auto byRef = [](Countdown& w, std::vector<std::string>& t) -> Routine {
    co_await w;
    t.push_back("by reference@" + std::to_string(Time::frameCount()));
  };
  auto byPointer = [](std::vector<std::string>& t) -> Routine {
    auto w = std::make_shared<Countdown>();
    co_await w;
    t.push_back("by pointer@" + std::to_string(Time::frameCount()));
  };
  StepFrames(1);
  Host* host = MakeHost();
  host->StartCoroutine(byRef(shared, trace));
  host->StartCoroutine(byPointer(trace));
  // Frames 2 and 3 use up two polls; the third falls in frame 4, where both routines go on.
  StepFrames(2);
  EXPECT_TRUE(trace.empty());
  StepFrames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"by reference@4", "by pointer@4"}));
  // Exactly three polls over three frames: none was spent at the co_await itself.
  EXPECT_EQ(shared.polls, 3);
}
