#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/EventBus.h"
#include "platform/engine/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace Korvi {
namespace {

enum class TestEvent { Start = 0, Clear = 1 };
std::string_view ToString(TestEvent e) { return e == TestEvent::Start ? "Start" : "Clear"; }
enum class OtherEvent { Start = 0 };

struct Listener {
  std::string name;
  std::vector<std::string>* log;
  std::function<void()> extra;
  void On(TestEvent e) {
    log->push_back(name + ":" + std::string(ToString(e)));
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
};

TEST_F(EventBusTest, SubscribingTheSameCallbackTwiceKeepsOneEntry) {
  EventBus::Subscribe<TestEvent>(&a, &Listener::On);
  EventBus::Subscribe<TestEvent>(&a, &Listener::On);
  EventBus::Subscribe<TestEvent>(&b, &Listener::On);
  EventBus::Dispatch(TestEvent::Start);
  EXPECT_EQ(log, (std::vector<std::string>{"A:Start", "B:Start"}));
}

TEST_F(EventBusTest, DispatchTable) {
  struct Case {
    const char* name;
    bool plain, withParam;  // which kinds are subscribed
    Value param;
    std::vector<std::string> heard;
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
    EventBus::Clear();
    log.clear();
    ClearLogs();
    if (c.plain) EventBus::Subscribe<TestEvent>(&a, &Listener::On);
    if (c.withParam) EventBus::Subscribe<TestEvent>(&b, &Listener::OnParam);
    EventBus::Dispatch(TestEvent::Start, c.param);
    EXPECT_EQ(log, c.heard) << c.name;
    EXPECT_EQ(Warnings(), c.warnings) << c.name;
  }
}

TEST_F(EventBusTest, FailedToSendWarningText) {
  EventBus::Dispatch(TestEvent::Clear, Value(12));
  EXPECT_EQ(CountLogs("[KORVI::EventBusInternal] Dispatch:: EventBus.Dispatch failed to send: (tag:default, "
                      "action:Clear, param:12)",
                      engine::LogType::Warning),
            1);
}

TEST_F(EventBusTest, AnEmptiedKeyWarnsOnlyAfterClear) {
  EventBus::Subscribe<TestEvent>(&a, &Listener::On);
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
  EXPECT_FALSE(EventBusInternal::IsExistInstance());
  EXPECT_EQ(engine::GameObject::Find("_EventBusInternal"), nullptr);
  EventBus::Dispatch(TestEvent::Start);
  EXPECT_TRUE(EventBusInternal::IsExistInstance());
  EXPECT_NE(engine::GameObject::Find("_EventBusInternal"), nullptr);
}

TEST_F(EventBusTest, CallbackUnsubscribedDuringADispatchStillRunsThatTime) {
  EventBus::Subscribe<TestEvent>(&a, &Listener::On);
  EventBus::Subscribe<TestEvent>(&b, &Listener::On);
  a.extra = [&] {
    EventBus::Unsubscribe<TestEvent>(&b, &Listener::On);
    EventBus::Subscribe<TestEvent>(&c, &Listener::On);
  };
  EventBus::Dispatch(TestEvent::Start);
  EXPECT_EQ(log, (std::vector<std::string>{"A:Start", "B:Start"}));
  log.clear();
  a.extra = nullptr;
  EventBus::Dispatch(TestEvent::Start);
  EXPECT_EQ(log, (std::vector<std::string>{"A:Start", "C:Start"}));
}

TEST_F(EventBusTest, WithParamChangesMadeByPlainCallbacksCountInTheSameDispatch) {
  EventBus::Subscribe<TestEvent>(&a, &Listener::On);
  a.extra = [&] { EventBus::Subscribe<TestEvent>(&b, &Listener::OnParam); };
  EventBus::Dispatch(TestEvent::Start, Value("p"));
  EXPECT_EQ(log, (std::vector<std::string>{"A:Start", "B:Start/p"}));
}

TEST_F(EventBusTest, NewKeysTakeTheMostRecentlyFreedSlots) {
  for (Listener* l : {&a, &b, &c}) EventBus::Subscribe<TestEvent>(l, &Listener::On);
  EventBus::Unsubscribe<TestEvent>(&b, &Listener::On);
  EventBus::Unsubscribe<TestEvent>(&a, &Listener::On);
  EventBus::Subscribe<TestEvent>(&d, &Listener::On);
  EventBus::Subscribe<TestEvent>(&e, &Listener::On);
  EventBus::Subscribe<TestEvent>(&c, &Listener::On);  // replaced in place
  EventBus::Dispatch(TestEvent::Start);
  EXPECT_EQ(log, (std::vector<std::string>{"D:Start", "E:Start", "C:Start"}));
}

TEST_F(EventBusTest, TagsAndEventTypesAreKeptApart) {
  EventBus::Subscribe<TestEvent>(Callback<TestEvent>(&a, &Listener::On), Value("ui"));
  EventBus::Subscribe<OtherEvent>(&b, &Listener::OnOther);
  EventBus::Dispatch(TestEvent::Start);
  EXPECT_TRUE(log.empty());
  EventBus::Dispatch(Value("ui"), TestEvent::Start, Value());
  EXPECT_EQ(log, (std::vector<std::string>{"A:Start"}));
}

TEST_F(EventBusTest, FailingCallbackEndsTheDispatchWithoutAWarning) {
  EventBus::Subscribe<TestEvent>(&a, &Listener::On);
  EventBus::Subscribe<TestEvent>(&b, &Listener::On);
  EventBus::Subscribe<TestEvent>(&c, &Listener::OnParam);
  a.extra = [] { throw std::runtime_error("boom"); };
  EXPECT_THROW(EventBus::Dispatch(TestEvent::Start, Value(1)), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"A:Start"}));
  EXPECT_EQ(Warnings(), 0);
}

}  // namespace
}  // namespace Korvi
