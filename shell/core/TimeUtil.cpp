/*
 * Provides the game's clock, day arithmetic, time texts, a frame timer and a weighted draw. Day
 * checks and time stamps read the current time through TimeUtil::Now, so they share one UTC
 * source. The clock-like texts end in TwoOrThree, and unit words come from the localization table
 * by key. Timer counts engine frame time instead and does not depend on that clock.
 */
#include "shell/core/TimeUtil.h"

#include <climits>
#include <cmath>

#include "foundation/math/RandomSource.h"
#include "foundation/text/CompositeFormat.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Localization.h"

using Korvi::DateTime;
using Korvi::DateTimeKind;
using Korvi::Format;

namespace {

std::string L10n(const std::string& key) { return engine::ui::Localization::Get(key); }

// Leaves the hours out at 0 or below: 0, 5, 9 gives "05:09" and 1, 5, 9 gives "01:05:09".
std::string TwoOrThree(int h, int m, int s) {
  return h <= 0 ? Format("{0:00}:{1:00}", m, s) : Format("{0:00}:{1:00}:{2:00}", h, m, s);
}

}  // namespace

DateTime NtpDateTime::Now() const { return DateTime::UtcNow(); }

DateTime TimeUtil::Epoch() { return DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc); }

DateTime TimeUtil::Now() { return NtpDateTime::instance()->Now(); }

int TimeUtil::GetTimeStamp() {
  double seconds = static_cast<double>(Now().Ticks() - DateTime::UnixEpochTicks) / Korvi::TimeSpan::TicksPerSecond;
  double rounded = std::nearbyint(seconds);
  // The limits are tested before the cast, because converting a double outside the int range is
  // undefined.
  if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(rounded);
}

// The time of day is dropped first, so the division counts whole days: 1 February is 31 days after
// 1 January and gives 32.
int TimeUtil::DayOfYear(const DateTime& date) {
  DateTime first(date.Year(), 1, 1);
  return static_cast<int>((date.Date().Ticks() - first.Ticks()) / Korvi::TimeSpan::TicksPerDay) + 1;
}

bool TimeUtil::IsToday(int year, int dayOfYear) {
  DateTime now = Now();
  return year == now.Year() && dayOfYear == DayOfYear(now);
}

bool TimeUtil::IsYesterday(int year, int dayOfYear) {
  DateTime now = Now();
  if (DayOfYear(now) != 1) return year == now.Year() && dayOfYear + 1 == DayOfYear(now);
  // On 1 January yesterday lies in the previous year, whose last day is 365 or 366: on 1 January
  // 2025 only year 2024 with day 366 matches.
  int lastDayOfPreviousYear = DayOfYear(DateTime(now.Year() - 1, 12, 31));
  return year + 1 == now.Year() && dayOfYear == lastDayOfPreviousYear;
}

DateTime TimeUtil::ConvertTimeStampToDateTime(long long timestamp) {
  return Epoch().AddTicks(timestamp * Korvi::TimeSpan::TicksPerSecond);
}

// Gives the midnight that starts a later day: 10 March 18:30 with afterDay 1 becomes 11 March
// 00:00. The result's kind is Unspecified whatever the argument's kind was.
DateTime TimeUtil::GetBeginAfter(const DateTime& date, int afterDay) {
  return DateTime(date.Date().AddDays(afterDay).Ticks(), DateTimeKind::Unspecified);
}

DateTime TimeUtil::GetTomorrowBegin(const DateTime& date) { return GetBeginAfter(date, 1); }

// A float holds every whole second only up to 16777216, about 194 days; longer spans are rounded.
float TimeUtil::Diff(const DateTime& a, const DateTime& b) { return static_cast<float>((a - b).TotalSeconds()); }

bool TimeUtil::IsOver(const DateTime& from, const DateTime& to) { return Diff(to, from) < 0; }

int TimeUtil::GetHours(float sec) { return static_cast<int>(sec) / 3600; }

int TimeUtil::GetDays(float sec) {
  return static_cast<int>(static_cast<float>(GetHours(sec)) / static_cast<float>(HOUR_PER_DAY));
}

std::string TimeUtil::ConvertTimeToDay(float sec) { return std::to_string(GetDays(sec)); }

// The product is formed in int before the cast, so day must not exceed 24855.
float TimeUtil::ConvertDayToSec(int day) { return static_cast<float>(HOUR_PER_DAY * day * 60 * 60); }

std::string TimeUtil::ConvertTime(int sec) {
  int h = sec / 3600;
  // For 3725 seconds: h is 1, m is 62 - 60 = 2 and s is 5, giving "01:02:05".
  int m = sec / 60 - h * 60;
  int s = sec % 60;
  return TwoOrThree(h, m, s);
}

std::string TimeUtil::ConvertTime(float sec) {
  int m = static_cast<int>(std::floor(std::fmod(sec / 60.0f, 60.0f)));
  int s = static_cast<int>(std::floor(std::fmod(sec, 60.0f)));
  int h = static_cast<int>(std::floor(sec / 3600.0f));
  return TwoOrThree(h, m, s);
}

std::string TimeUtil::ConvertTimeDetail(int sec) {
  if (sec < 0) return "00:00";
  if (sec < 86401) return ConvertTime(sec);
  return Format("{0}{1}", sec / 86400, L10n("@UI_0002"));
}

std::string TimeUtil::ConvertTimeAgo(int sec, bool withSuffix) {
  // |INT_MIN| has no int; count it from one second less.
  int a = sec == INT_MIN ? INT_MAX : std::abs(sec);
  int amount;
  std::string unit;
  // The strict comparisons keep an exact boundary in the smaller unit: 3600 gives 60 with
  // "@UI_0004", 3601 gives 1 with "@UI_0003".
  if (a > 86400) {
    amount = a / 86400;
    unit = L10n("@UI_0002");
  } else if (a > 3600) {
    amount = a / 3600;
    unit = L10n("@UI_0003");
  } else if (a > 60) {
    amount = a / 60;
    unit = L10n("@UI_0004");
  } else {
    amount = a;
    unit = L10n("@UI_0005");
  }
  if (!withSuffix) return Format("{0}{1}", amount, unit);
  return Format("{0}{1}{2}", amount, unit, std::string(sec < 0 ? "후" : "전"));
}

std::string TimeUtil::ConvertTimeHM_L10N(int sec, const std::vector<std::string>& l10n) {
  int h = sec / 3600;
  int m = (sec / 60) % 60;
  // l10n holds keys, not texts: entry 0 for the pattern with hours and minutes, entry 1 for
  // minutes alone. at() throws when the needed entry is absent.
  if (h >= 1) return Format(L10n(l10n.at(0)), h, m);
  return Format(L10n(l10n.at(1)), m);
}

std::string TimeUtil::ConvertLapTime(float sec) {
  return Format("{0:00}", static_cast<double>(std::floor(sec / 60.0f))) + ":" +
         Format("{0:00.00}", static_cast<double>(std::fmod(sec, 60.0f)));
}

std::string TimeUtil::GetTimeZoneOffset() {
  // Now is the UTC time, so the offset is always zero minutes.
  long long minutes = std::llround((Now() - DateTime::UtcNow()).TotalMinutes());
  long long a = std::llabs(minutes);
  return Format("{0}{1:00}:{2:00}", std::string(minutes > 0 ? "+" : "-"), a / 60, a % 60);
}

void Timer::Play(float after, std::function<void()> callback) {
  // Both fields are stored before the task is made, because CheckTime reads them when it runs.
  after_ = after;
  callback_ = std::move(callback);
  task_ = Korvi::Task(CheckTime(), true);
}

void Timer::Stop() {
  if (task_) task_.Stop();
}

engine::Routine Timer::CheckTime() {
  float elapsed = 0;
  while (true) {
    // Tested before the first wait, so an `after` of 0 or less needs no further frame.
    if (after_ <= elapsed) {
      if (callback_) callback_();
      co_return;
    }
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
}

int RandomUtil::Choose(const std::vector<float>& probs) {
  if (probs.empty()) return -1;
  float total = 0;
  for (float p : probs) total += p;
  Korvi::GlobalRandom::InitState(static_cast<int>(engine::Time::time() * 100.0f));
  float r = total * Korvi::GlobalRandom::value();
  // Walks the bands by subtraction: weights 1, 3, 6 and r = 3.5 skip index 0, leaving 2.5, which
  // is below 3 and gives index 1.
  for (std::size_t i = 0; i < probs.size(); ++i) {
    if (r < probs[i]) return static_cast<int>(i);
    r -= probs[i];
  }
  // Reached when r lies below no band, as with weights that are all 0 or after float rounding.
  return static_cast<int>(probs.size()) - 1;
}
