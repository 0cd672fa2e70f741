#pragma once
// The game's own clock and time texts, apart from the framework's
// Korvi::TimeUtil. The game's "now" is the system clock in UTC, so every
// "today" and every change of day turns over at 00:00 UTC, whatever the
// device's time zone. No network time is fetched.

#include <functional>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"
#include "framework/time/DateTime.h"
#include "framework/time/TaskManager.h"
#include "platform/engine/Routine.h"

/// Supplies the current time: the system's UTC time (through the framework's clock, which tests replace).
class NtpDateTime : public Korvi::SingletonMB<NtpDateTime> {
 public:
  Korvi::DateTime Now() const;
  /// Does nothing; the splash calls it once.
  void Init() {}
};

class TimeUtil {
 public:
  static constexpr int HOUR_PER_DAY = 24;
  static Korvi::DateTime Epoch();

  static Korvi::DateTime Now();
  /// Whole seconds since the epoch, rounded half to even, saturated at the 32-bit range
  /// (past 2038-01-19 03:14:07 UTC it stays at the maximum instead of wrapping).
  static int GetTimeStamp();
  /// 1 to 366.
  static int DayOfYear(const Korvi::DateTime& date);
  static bool IsToday(int year, int dayOfYear);
  static bool IsYesterday(int year, int dayOfYear);
  static Korvi::DateTime ConvertTimeStampToDateTime(long long timestamp);
  static Korvi::DateTime GetBeginAfter(const Korvi::DateTime& date, int afterDay);
  static Korvi::DateTime GetTomorrowBegin(const Korvi::DateTime& date);
  static float Diff(const Korvi::DateTime& a, const Korvi::DateTime& b);
  /// True when `to` lies before `from`.
  static bool IsOver(const Korvi::DateTime& from, const Korvi::DateTime& to);
  static int GetHours(float sec);
  static int GetDays(float sec);
  static std::string ConvertTimeToDay(float sec);
  static float ConvertDayToSec(int day);
  /// "mm:ss" below an hour, else "hh:mm:ss".
  static std::string ConvertTime(int sec);
  static std::string ConvertTime(float sec);
  /// ConvertTime up to a day (86400 gives "24:00:00"), "00:00" for negative values, else days with "@UI_0002".
  static std::string ConvertTimeDetail(int sec);
  static std::string ConvertTimeAgo(int sec, bool withSuffix);
  static std::string ConvertTimeHM_L10N(int sec, const std::vector<std::string>& l10n);
  static std::string ConvertLapTime(float sec);
  /// Always "+00:00" or "-00:00" style from the difference of Now and UTC, which is 0.
  static std::string GetTimeZoneOffset();
};

/// A one-shot timer on frame time: runs its callback in the first frame in
/// which the frame times added up reach `after`.
class Timer {
 public:
  void Play(float after, std::function<void()> callback);
  void Stop();

 private:
  engine::Routine CheckTime();

  Korvi::Task task_;
  std::function<void()> callback_ = [] {};
  float after_ = 0;
};

class RandomUtil {
 public:
  /// A weighted choice: the index whose weight band holds a uniform draw; the last index when none does.
  static int Choose(const std::vector<float>& probs);
};
