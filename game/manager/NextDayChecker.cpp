/*
 * Compares the stored run date with today and dispatches NextDay on a mismatch. That date is the
 * only state here, so the event repeats at every check until StoreToday has run.
 */
#include "game/manager/NextDayChecker.h"

#include "framework/core/EventBus.h"
#include "shell/core/GameEventType.h"
#include "shell/core/TimeUtil.h"
#include "shell/storage/UserStorage.h"

void NextDayChecker::Init() {
  Check();
  StartCoroutine(DoCheck());
}

void NextDayChecker::Check() {
  if (TimeUtil::IsToday(UserStorage::RunTimeYear(), UserStorage::RunTimeDay())) return;
  Korvi::EventBus::Dispatch(Korvi::GameEventType::NextDay);
}

engine::Routine NextDayChecker::DoCheck() {
  for (;;) {
    Check();
    co_await engine::WaitForSeconds{1.0f};
  }
}

void NextDayChecker::StoreToday() {
  // One clock reading supplies both year and day, so a midnight in between cannot mix two dates.
  const Korvi::DateTime now = TimeUtil::Now();
  UserStorage::SetRunTimeYear(now.Year());
  UserStorage::SetRunTimeDay(TimeUtil::DayOfYear(now));
}

void NextDayChecker::ApplyNextDay() {
  UserStorage::SetAttendance(true);
  UserStorage::SetPlayDays(UserStorage::PlayDays() + 1);
  StoreToday();
}
