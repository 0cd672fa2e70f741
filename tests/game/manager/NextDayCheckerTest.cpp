// The next-day check on a fake UTC clock, with the game manager's handler.
#include "game/manager/NextDayChecker.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "framework/core/EventBusSubscriber.h"
#include "framework/time/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "shell/core/GameEventType.h"
#include "shell/storage/UserStorage.h"
#include "tests/support/EngineFixture.h"

using Korvi::DateTime;
using Korvi::GameEventType;

namespace {

// Stands in for the game manager: renews the day on NextDay and counts them.
class NextDayListener : public engine::Behaviour {
 public:
  // Counts announcements, not routines, so several routines reporting one midnight would show
  // here.
  int nextDays = 0;
  void Awake() override { Korvi::Listen(this, &NextDayListener::OnGameEvent_NoParam); }
  void OnGameEvent_NoParam(GameEventType type) {
    if (type != GameEventType::NextDay) return;
    nextDays++;
    // Stores the new day at once, so the other routines find today already stored and stay silent.
    NextDayChecker::ApplyNextDay();
  }
};

class NextDayCheckerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The device is 9 hours ahead of UTC: days must still turn at 00:00 UTC.
    DateTime::SetClock([this] { return utcTicks; },
                       [](std::int64_t) { return Korvi::TimeSpan::FromSeconds(9 * 3600); });
    // Created before any check runs, because the first one happens inside Init and its event would
    // otherwise be missed.
    listener = engine::GameObject::Create("Manager")->AddComponent<NextDayListener>();
  }
  void TearDown() override {
    // The time scale is global; it is restored here too, in case the pausing test ends early.
    engine::Time::SetTimeScale(1);
    // The clock functions capture this fixture and must be dropped before it is destroyed.
    DateTime::SetClock(nullptr, nullptr);
    EngineTest::TearDown();
  }
  // Sets a standing clock: StepSeconds moves engine time but never this date, so midnight passes
  // only when a test calls this again.
  void SetUtc(int y, int mo, int d, int h, int mi, int s) { utcTicks = DateTime(y, mo, d, h, mi, s).Ticks(); }

  std::int64_t utcTicks = 0;
  NextDayListener* listener = nullptr;
};

TEST_F(NextDayCheckerTest, ThreeRoutinesAcrossMidnightAnnounceOneDay) {
  SetUtc(2026, 12, 31, 23, 59, 58);
  UserStorage::SetPlayDays(4);
  UserStorage::SetAttendance(false);
  for (int entry = 0; entry < 3; entry++) {  // three title entries, each starting one more routine
    NextDayChecker::StoreToday();
    NextDayChecker::instance()->Init();
    // Spaces the entries 0.3 seconds apart, so the three routines check at different moments.
    StepSeconds(0.3);
  }
  StepSeconds(1.2);
  EXPECT_EQ(listener->nextDays, 0) << "today is stored, so the first checks are silent";

  SetUtc(2027, 1, 1, 0, 0, 1);
  // Long enough for all three routines to check once: the first stores day 1 of 2027 and takes
  // play days from 4 to 5, the others must add nothing.
  StepSeconds(1.1);
  EXPECT_EQ(listener->nextDays, 1);
  StepSeconds(5);
  EXPECT_EQ(listener->nextDays, 1);
  EXPECT_EQ(UserStorage::PlayDays(), 5);
  EXPECT_TRUE(UserStorage::Attendance());
  EXPECT_EQ(UserStorage::RunTimeYear(), 2027);
  EXPECT_EQ(UserStorage::RunTimeDay(), 1);
}

TEST_F(NextDayCheckerTest, ARunDateInTheFutureAlsoTurnsToToday) {
  SetUtc(2026, 3, 1, 12, 0, 0);
  UserStorage::SetRunTimeYear(2026);
  // Day 200 lies ahead of 1 March; a check that only looked for later days would never fire.
  UserStorage::SetRunTimeDay(200);
  NextDayChecker::instance()->Init();
  EXPECT_EQ(listener->nextDays, 1) << "the first check runs inside Init";
  StepSeconds(3);
  EXPECT_EQ(listener->nextDays, 1);
  // 31 days of January, 28 of February and 1 of March make 60.
  EXPECT_EQ(UserStorage::RunTimeDay(), 60);
}

TEST_F(NextDayCheckerTest, NothingIsCheckedWhileGameTimeIsPaused) {
  SetUtc(2026, 6, 30, 23, 59, 59);
  NextDayChecker::StoreToday();
  NextDayChecker::instance()->Init();
  // The date turns while game time stands still, so the waiting routine cannot reach its next
  // check until the scale is 1 again.
  engine::Time::SetTimeScale(0);
  SetUtc(2026, 7, 1, 0, 0, 5);
  StepSeconds(5);
  EXPECT_EQ(listener->nextDays, 0);
  engine::Time::SetTimeScale(1);
  StepSeconds(1.1);
  EXPECT_EQ(listener->nextDays, 1);
}

}  // namespace
