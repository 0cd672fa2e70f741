/*
 * Checks how a named callable slot behaves while empty, once filled and after being emptied again.
 * The hooks are globals shared by the cases, so the fixture empties them after each test. Error
 * lines are counted in the log that the engine fixture collects.
 */
#include "platform/engine/Hook.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/EngineFixture.h"

namespace {

using ::testing::Contains;
using ::testing::Not;

engine::Hook<int(int)> doubler{"HookTest.doubler"};
// The second argument is a fallback that answers while nothing is installed. Without one, an empty
// hook returns a zero value, as doubler does, or simply returns when it is void.
engine::Hook<std::string(const std::string&)> greeter{"HookTest.greeter",
                                                      [](const std::string& who) { return "hello " + who; }};
engine::Hook<void()> notifier{"HookTest.notifier"};

class HookTest : public EngineTest {
 protected:
  // The hooks outlive the test, so a function left installed would answer in the next case.
  void TearDown() override {
    doubler.Install(nullptr);
    greeter.Install(nullptr);
    notifier.Install(nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(HookTest, AnEmptyHookLogsOneErrorNamingItAndReturnsItsSafeDefault) {
  EXPECT_EQ(doubler(21), 0);
  EXPECT_EQ(doubler(5), 0);
  EXPECT_EQ(greeter("Mia"), "hello Mia");
  notifier();
  EXPECT_EQ(CountLogs("[Hook] HookTest.doubler is not installed", engine::LogType::Error), 1);
  EXPECT_EQ(CountLogs("[Hook] HookTest.greeter is not installed", engine::LogType::Error), 1);
  EXPECT_EQ(CountLogs("[Hook] HookTest.notifier is not installed", engine::LogType::Error), 1);
}

TEST_F(HookTest, AnInstalledHookIsCalledAndAnEmptiedOneReportsAgain) {
  doubler = [](int v) { return 2 * v; };
  EXPECT_EQ(doubler(21), 42);
  EXPECT_EQ(CountLogs("HookTest.doubler", engine::LogType::Error), 0);
  doubler = nullptr;
  // The count above was still 0, so the single error found below belongs to these two calls on the
  // emptied hook.
  EXPECT_EQ(doubler(1), 0);
  doubler(1);
  EXPECT_EQ(CountLogs("HookTest.doubler", engine::LogType::Error), 1);
}

TEST_F(HookTest, TheEmptyListNamesExactlyTheEmptyHooks) {
  EXPECT_THAT(engine::Hooks::Empty(), Contains("HookTest.doubler"));
  doubler = [](int v) { return v; };
  EXPECT_THAT(engine::Hooks::Empty(), Not(Contains("HookTest.doubler")));
  EXPECT_THAT(engine::Hooks::Empty(), Contains("HookTest.greeter")) << "a fallback does not count as installed";
}

TEST_F(HookTest, AValueHookCopiesOnlyItsFunctionIntoANamedOne) {
  struct Table {
    engine::Hook<int(int)> f{"HookTest.Table.f"};
  };
  Table named;
  // The braces replace the member's default initializer, so the temporary's hook has no name.
  // Assignment brings over just the function, and the target stays listed under HookTest.Table.f.
  named = Table{[](int v) { return v + 1; }};  // the Set* pattern: an unnamed value
  EXPECT_EQ(named.f(1), 2);
  EXPECT_THAT(engine::Hooks::Empty(), Not(Contains("HookTest.Table.f")));
  named = Table{};
  EXPECT_THAT(engine::Hooks::Empty(), Contains("HookTest.Table.f"));
}

TEST_F(HookTest, AnErrorLineThatReachesTheSameHookIsNotReportedTwice) {
  // A log listener that calls the empty hook from its own error line must not recurse.
  int calls = 0;
  // The nested call arrives while the first error is still being logged, so the hook must mark
  // itself as reported before it writes the line.
  int id = engine::Log::AddListener([&](const engine::LogEntry& e) {
    if (e.type == engine::LogType::Error) ++calls, notifier();
  });
  notifier();
  engine::Log::RemoveListener(id);
  EXPECT_EQ(calls, 1);
}

}  // namespace
