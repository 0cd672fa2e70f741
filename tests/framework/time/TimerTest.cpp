/*
 * Checks when the timers fire by feeding made-up frame lengths to Tick, whose result tells whether
 * that update fired, and by reading the timers' public state after a pause, a kill or a reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/time/Timer.h"

namespace Korvi {
namespace {

std::vector<bool> TickAll(TimerBase& timer, const std::vector<float>& deltas) {
  std::vector<bool> out;
  for (float d : deltas) out.push_back(timer.Tick(d));
  return out;
}

TEST(TimerTest, FiringPatterns) {
  struct Case {
    const char* name;
    // Held by pointer because the table mixes timer types. That makes a case move-only, so the
    // cases are pushed one at a time.
    std::unique_ptr<TimerBase> timer;
    std::vector<float> deltas;
    std::vector<bool> fires;
  };
  std::vector<Case> cases;
  // After two updates the total equals the delay, which is not enough; 1.5 fires, and then no
  // more.
  cases.push_back({"once past the delay, strictly",
                   std::make_unique<OnceTimer>(1.0f),
                   {0.5f, 0.5f, 0.5f, 0.5f},
                   {false, false, true, false}});
  cases.push_back(
      {"forever from the first update", std::make_unique<ForeverTimer>(0.0f), {0.1f, 0.1f, 0.1f}, {true, true, true}});
  // The fourth update reaches 1.0 exactly and the fifth fires at 1.25. The extra 0.25 is not
  // carried over, so the next firing takes five updates again.
  cases.push_back({"repeat drops the overshoot",
                   std::make_unique<RepeatTimer>(0.0f, 1.0f),
                   std::vector<float>(10, 0.25f),
                   {false, false, false, false, true, false, false, false, false, true}});
  // Totals of 0.5 and 1.0 count as inside, the end included; 1.5 does not.
  cases.push_back({"duration window",
                   std::make_unique<DurationTimer>(0.0f, 1.0f),
                   {0.5f, 0.5f, 0.5f, 0.5f},
                   {true, true, false, false}});
  for (auto& c : cases) EXPECT_EQ(TickAll(*c.timer, c.deltas), c.fires) << c.name;
}

TEST(TimerTest, RemainSpeaksOfTheDelayOnly) {
  OnceTimer t(1.0f);
  std::vector<float> remains;
  for (int i = 0; i < 3; ++i) {
    t.Tick(0.5f);
    remains.push_back(t.remain());
  }
  EXPECT_EQ(remains, (std::vector<float>{0.5f, 0.0f, 0.0f}));
  DurationTimer d(0.0f, 1.0f);
  TickAll(d, {0.5f, 0.5f, 0.5f});
  EXPECT_TRUE(d.isOver);
}

TEST(TimerTest, PauseIgnoresUpdatesAndResumeContinues) {
  OnceTimer t(1.0f);
  t.Tick(0.75f);
  t.Pause();
  EXPECT_FALSE(t.Tick(5.0f));
  EXPECT_FLOAT_EQ(t.delayTimer, 0.75f);
  t.Resume();
  // The 5 s offered during the pause are lost: 0.75 and 0.5 make 1.25, past the delay of 1.
  EXPECT_TRUE(t.Tick(0.5f));
}

TEST(TimerTest, KillAndReset) {
  RepeatTimer t(0.0f, 0.5f);
  t.Tick(0.4f);
  t.Kill();
  EXPECT_FALSE(t.Tick(1.0f));
  EXPECT_EQ(t.remain(), 0.0f);
  t.Reset();
  EXPECT_FALSE(t.isOver);
  EXPECT_EQ(t.repeatTimer, 0.0f);
  EXPECT_EQ(t.delayTimer, 0.0f);
  // The 0.4 s from before the kill are gone, so 0.6 s alone passes the 0.5 s interval.
  EXPECT_TRUE(t.Tick(0.6f));
}

}  // namespace
}  // namespace Korvi
