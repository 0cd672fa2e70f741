#pragma once
// NextDayChecker: announces a change of the UTC date with the NextDay event,
// also while the app stays open across midnight. It compares the stored run
// date (UserStorage::RunTimeYear / RunTimeDay) with today once a second of
// game time, so a paused game (time scale 0) checks nothing.
//
// Every Init starts one more checking routine, and they all run until the app
// ends. A date change still gives one NextDay: the handler (ApplyNextDay)
// stores today before any routine checks again.

#include "framework/core/Singleton.h"
#include "platform/engine/Routine.h"

class NextDayChecker : public Korvi::SingletonMB<NextDayChecker> {
 public:
  /// Check once at once, then start a checking routine on this object.
  void Init();
  /// Dispatches NextDay (no parameter) when the stored run date is not today,
  /// a date in the future included.
  void Check();
  /// Forever: Check, then wait one second of game time.
  engine::Routine DoCheck();

  /// Stores today's UTC year and day of the year as the run date.
  static void StoreToday();
  /// What the game manager does on NextDay: attendance due again (which clears
  /// its reward flags), one more play day, and today stored as the run date.
  static void ApplyNextDay();
};
