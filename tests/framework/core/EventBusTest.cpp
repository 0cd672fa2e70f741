/*
 * Pins down whom EventBus calls for a dispatched value, in what order, and when it logs the
 * "failed to send" warning. Listeners append a line to one shared log when called, so a test
 * compares that log with the expected sequence. Plain callbacks get only the event; with-param
 * callbacks also get a Value and run after the plain ones. A subscription ends when its handle
 * goes, so most tests pass handles to Keep, which holds them until the fixture is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/EventBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Subscription.h"
#include "tests/support/EngineFixture.h"

namespace Korvi {
namespace {

enum class TestEvent { Start = 0, Clear = 1 };
std::string_view ToString(TestEvent e) { return e == TestEvent::Start ? "Start" : "Clear"; }
// Start has the value 0 here as in TestEvent, so a bus keyed on the number alone would mix the two
// types up.
enum class OtherEvent { Start = 0 };

struct Listener {
  std::string name;
  std::vector<std::string>* log;
  std::function<void()> extra;
  void On(TestEvent e) {
    log->push_back(name + ":" + std::string(ToString(e)));
    // Runs after the log line is written, so a listener whose extra throws or changes
    // subscriptions has still left its own entry.
    if (extra) extra();
  }
  void OnParam(TestEvent e, const Value& p) {
    log->push_back(name + ":" + std::string(ToString(e)) + "/" + p.ToString());
  }
  void OnOther(OtherEvent) { log->push_back(name + ":other"); }
};

class EventBusTest : public EngineTest {
 protected:
  std::vector<std::string> log;
  Listener a{"A", &log}, b{"B", &log}, c{"C", &log}, d{"D", &log}, e{"E", &log};
  int Warnings() const { return CountLogs("EventBus.Dispatch failed to send", engine::LogType::Warning); }
  // Declared after the listeners and so destroyed before them: the handles end while the objects
  // they point to still exist.
  std::vector<engine::Subscription> held;  // the subscriptions these tests leave to the end
  void Keep(engine::Subscription s) { held.push_back(std::move(s)); }
};

TEST_F(EventBusTest, SubscribingTheSameCallbackTwiceKeepsOneEntry) {
  Keep(EventBus::Subscribe<TestEvent>(&a, &Listener::On));
  // Replaces A's entry instead of adding one, so three subscriptions give two log lines. The first
  // handle stays in held although its entry was replaced.
  Keep(EventBus::Subscribe<TestEvent>(&a, &Listener::On));
  Keep(EventBus::Subscribe<TestEvent>(&b, &Listener::On));
  EventBus::Dispatch(TestEvent::Start);
  EXPECT_EQ(log, (std::vector<std::string>{"A:Start", "B:Start"}));
}

TEST_F(EventBusTest, DispatchTable) {
  struct Case {
    const char* name;
    bool plain, withParam;  // which kinds are subscribed
    // An empty Value() stands for "no parameter". With-param subscribers are then skipped, while
    // Value(0) is a real parameter and reaches them.
    Value param;
    std::vector<std::string> heard;
    // A warning is due only when no subscriber was reached: a null parameter with only B
    // subscribed gives 1, but with A also there A hears the event and the count is 0.
    int warnings;
  };
  std::vector<Case> cases = {
      {"only with-param subscribers, no parameter", false, true, Value(), {}, 1},
      {"only plain subscribers, a parameter", true, false, Value(7), {"A:Start"}, 0},
      {"both kinds, a parameter", true, true, Value(7), {"A:Start", "B:Start/7"}, 0},
      {"both kinds, null parameter", true, true, Value(), {"A:Start"}, 0},
      {"integer zero is a parameter", false, true, Value(0), {"B:Start/0"}, 0},
      {"nobody at all", false, false, Value(1), {}, 1},
  };
  for (const auto& c : cases) {
    // Entries and log lines of the previous row would otherwise leak into this one; "nobody at
    // all" needs a bus without any key for the event.
    EventBus::Clear();
    log.clear();
    ClearLogs();
    if (c.plain) Keep(EventBus::Subscribe<TestEvent>(&a, &Listener::On));
    if (c.withParam) Keep(EventBus::Subscribe<TestEvent>(&b, &Listener::OnParam));
    EventBus::Dispatch(TestEvent::Start, c.param);
    EXPECT_EQ(log, c.heard) << c.name;
    EXPECT_EQ(Warnings(), c.warnings) << c.name;
  }
}

TEST_F(EventBusTest, FailedToSendWarningText) {
  // No tag is passed and nobody subscribes, so the text must name the default tag along with the
  // action and the parameter.
  EventBus::Dispatch(TestEvent::Clear, Value(12));
  EXPECT_EQ(CountLogs("[KORVI::EventBusInternal] Dispatch:: EventBus.Dispatch failed to send: (tag:default, "
                      "action:Clear, param:12)",
                      engine::LogType::Warning),
            1);
}

TEST_F(EventBusTest, AnEmptiedKeyWarnsOnlyAfterClear) {
  Keep(EventBus::Subscribe<TestEvent>(&a, &Listener::On));
  // Removes the only callback but leaves its key behind, and an existing key counts as reached
  // even when empty. Clear drops the key too, so only the second dispatch warns.
  EventBus::Unsubscribe<TestEvent>(&a, &Listener::On);
  EventBus::Dispatch(TestEvent::Start);
  EXPECT_EQ(Warnings(), 0);
  EventBus::Clear();
  EventBus::Dispatch(TestEvent::Start);
  EXPECT_EQ(Warnings(), 1);
  EXPECT_TRUE(log.empty());
}

TEST_F(EventBusTest, UnsubscribeAndClearNeverMakeTheBus) {
  EventBus::Unsubscribe<TestEvent>(&a, &Listener::On);
  EventBus::Clear();
  // Has to be checked before Dispatch below, which does create the bus and its game object.
  EXPECT_FALSE(EventBusInternal::IsExistInstance());
  EXPECT_EQ(engine::GameObject::Find("_EventBusInternal"), nullptr);
  EventBus::Dispatch(TestEvent::Start);
  EXPECT_TRUE(EventBusInternal::IsExistInstance());
  EXPECT_NE(engine::GameObject::Find("_EventBusInternal"), nullptr);
}

TEST_F(EventBusTest, CallbackUnsubscribedDuringADispatchStillRunsThatTime) {
  Keep(EventBus::Subscribe<TestEvent>(&a, &Listener::On));
  Keep(EventBus::Subscribe<TestEvent>(&b, &Listener::On));
  // The running dispatch works on the plain callbacks as they stood when it began: B is still
  // called although just removed, and C has to wait. The next dispatch gives A, then C.
  a.extra = [&] {
    EventBus::Unsubscribe<TestEvent>(&b, &Listener::On);
    Keep(EventBus::Subscribe<TestEvent>(&c, &Listener::On));
  };
  EventBus::Dispatch(TestEvent::Start);
  EXPECT_EQ(log, (std::vector<std::string>{"A:Start", "B:Start"}));
  log.clear();
  a.extra = nullptr;
  EventBus::Dispatch(TestEvent::Start);
  EXPECT_EQ(log, (std::vector<std::string>{"A:Start", "C:Start"}));
}

TEST_F(EventBusTest, WithParamChangesMadeByPlainCallbacksCountInTheSameDispatch) {
  Keep(EventBus::Subscribe<TestEvent>(&a, &Listener::On));
  // The with-param callbacks are looked up only after the plain ones have run, so B, added by A in
  // mid-dispatch, hears this very event. A plain callback added at that point would have to wait.
  a.extra = [&] { Keep(EventBus::Subscribe<TestEvent>(&b, &Listener::OnParam)); };
  EventBus::Dispatch(TestEvent::Start, Value("p"));
  EXPECT_EQ(log, (std::vector<std::string>{"A:Start", "B:Start/p"}));
}

TEST_F(EventBusTest, NewKeysTakeTheMostRecentlyFreedSlots) {
  // A, B and C fill slots 0, 1 and 2. Freeing B and then A makes slot 0 the latest one freed, so D
  // goes there and E into slot 1. Calls follow slot order: D, E, C.
  for (Listener* l : {&a, &b, &c}) Keep(EventBus::Subscribe<TestEvent>(l, &Listener::On));
  EventBus::Unsubscribe<TestEvent>(&b, &Listener::On);
  EventBus::Unsubscribe<TestEvent>(&a, &Listener::On);
  Keep(EventBus::Subscribe<TestEvent>(&d, &Listener::On));
  Keep(EventBus::Subscribe<TestEvent>(&e, &Listener::On));
  Keep(EventBus::Subscribe<TestEvent>(&c, &Listener::On));  // replaced in place
  EventBus::Dispatch(TestEvent::Start);
  EXPECT_EQ(log, (std::vector<std::string>{"D:Start", "E:Start", "C:Start"}));
}

TEST_F(EventBusTest, TagsAndEventTypesAreKeptApart) {
  Keep(EventBus::Subscribe<TestEvent>(Callback<TestEvent>(&a, &Listener::On), Value("ui")));
  Keep(EventBus::Subscribe<OtherEvent>(&b, &Listener::OnOther));
  // Goes to the default tag, so A, subscribed under "ui", stays silent; B is bound to another
  // event type.
  EventBus::Dispatch(TestEvent::Start);
  EXPECT_TRUE(log.empty());
  EventBus::Dispatch(Value("ui"), TestEvent::Start, Value());
  EXPECT_EQ(log, (std::vector<std::string>{"A:Start"}));
}

TEST_F(EventBusTest, FailingCallbackEndsTheDispatchWithoutAWarning) {
  Keep(EventBus::Subscribe<TestEvent>(&a, &Listener::On));
  Keep(EventBus::Subscribe<TestEvent>(&b, &Listener::On));
  Keep(EventBus::Subscribe<TestEvent>(&c, &Listener::OnParam));
  // The exception leaves through Dispatch, so neither B, next among the plain callbacks, nor the
  // with-param C is called. The warning is not logged either.
  a.extra = [] { throw std::runtime_error("boom"); };
  EXPECT_THROW(EventBus::Dispatch(TestEvent::Start, Value(1)), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"A:Start"}));
  EXPECT_EQ(Warnings(), 0);
}

TEST_F(EventBusTest, ASubscriptionEndsWithItsHandleOnceAndMovesWithIt) {
  {
    // Ends at the closing brace, so A hears the first Start and none of the later events.
    engine::Subscription scoped = EventBus::Subscribe<TestEvent>(&a, &Listener::On);
    EventBus::Dispatch(TestEvent::Start);
  }
  engine::Subscription moved = EventBus::Subscribe<TestEvent>(&b, &Listener::OnParam);
  engine::Subscription target = std::move(moved);
  moved.End();  // moved from: ends nothing
  EventBus::Dispatch(TestEvent::Clear, Value(1));
  // Ends B's subscription, and the second call changes nothing. The last dispatch therefore adds
  // no line to the log.
  target.End();
  target.End();
  EventBus::Dispatch(TestEvent::Start, Value(2));
  EXPECT_EQ(log, (std::vector<std::string>{"A:Start", "B:Clear/1"}));
}

// A handle whose entry was replaced, or whose bus was cleared or destroyed,
// leaves the newer subscription of the same callback in place.
TEST_F(EventBusTest, AStaleHandleEndsNoNewerSubscriptionOfTheSameCallback) {
  // Each row puts a different event between two subscriptions of the same callback, so that the
  // first handle no longer matches the live entry.
  const struct {
    const char* name;
    std::function<void()> between;
  } cases[] = {
      {"subscribed again", [] {}},
      {"bus cleared", [] { EventBus::Clear(); }},
      {"bus destroyed", [] { engine::Object::DestroyImmediate(engine::GameObject::Find("_EventBusInternal")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    engine::Subscription stale = EventBus::Subscribe<TestEvent>(&a, &Listener::On);
    c.between();
    engine::Subscription current = EventBus::Subscribe<TestEvent>(&a, &Listener::On);
    // Must leave the newer entry alone even though object and function are the same; the dispatch
    // after it still has to reach A.
    stale.End();
    EventBus::Dispatch(TestEvent::Start);
    EXPECT_EQ(log, std::vector<std::string>{"A:Start"});
    // The live handle does end the entry, so the second dispatch adds nothing and the log stays at
    // one line.
    current.End();
    EventBus::Dispatch(TestEvent::Start);
    EXPECT_EQ(log, std::vector<std::string>{"A:Start"});
  }
}

TEST_F(EventBusTest, AHandleOutlivingItsBusEndsNothing) {
  // This local hides the fixture's vector of the same name, so the handle is ended by hand below
  // and not by the fixture.
  engine::Subscription held = EventBus::Subscribe<TestEvent>(&a, &Listener::On);
  engine::Object::DestroyImmediate(engine::GameObject::Find("_EventBusInternal"));
  EXPECT_FALSE(EventBusInternal::IsExistInstance());
  held.End();
  EXPECT_FALSE(EventBusInternal::IsExistInstance()) << "ending a handle never makes a bus";
}

}  // namespace
}  // namespace Korvi
