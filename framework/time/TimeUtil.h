#pragma once
// The framework's clock and duration texts: Unix timestamps in whole seconds,
// UTC day texts and day boundaries, remaining seconds, and the duration texts
// of on-screen timers. Days turn over at UTC midnight.
//
// Timestamps are 64-bit here: the 32-bit form fails from 2038-01-19 on, and
// every stored or sent timestamp is written as decimal text, which does not
// care about the width.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "framework/time/DateTime.h"
#include "platform/engine/Hook.h"

namespace Korvi {

class TimeUtil {
 public:
  static constexpr int DT_MINUTE = 60;
  static constexpr int DT_HOUR = 3600;
  static constexpr int DT_DAY = 86400;

  static DateTime UNIX_EPOCH();
  static const std::map<std::string, std::string>& TIMEAGO_STRINGS();

  /// Resolves a display text or localisation key (the UI toolkit's
  /// Localization2::Get, installed at start-up). Unset: the text itself, after one error line.
  static engine::Hook<std::string(std::string_view)> displayTextResolver;

  /// Whole seconds from the epoch to now (UTC), halves to even.
  static std::int64_t GetTimeStamp();
  /// Whole seconds from the epoch to `date`'s clock reading, whatever its kind.
  static std::int64_t GetTimeStamp(const DateTime& date);
  /// Seconds with their fraction.
  static double GetTimeStampMS();
  static DateTime ConvertTimeStampToDateTime(std::int64_t seconds);
  /// "+hh:mm" or "-hh:mm"; an offset of zero is written "-00:00".
  static std::string GetTimeZoneOffset();

  static int GetYYMMDD();
  static int GetYYMMDD(std::int64_t seconds);
  static std::string GetYYYYMMDD();
  /// Exact parse; Korvi::FormatError when the text does not match.
  static DateTime GetDateTimeFromYYYYMMDD(std::string_view date);
  static DateTime GetDateTime(std::string_view date, std::string_view format);

  static DateTime GetYesterday();
  static DateTime GetTomorrow();
  static DateTime GetDay(int offsetDay);
  /// Whole seconds until the next UTC midnight, 1 to 86400.
  static std::int64_t GetTodayRemain();
  /// Whole seconds from now (UTC) until `date`; negative once it has passed.
  static std::int64_t GetRemain(const DateTime& date);

  /// " about an hour ago", " 3 days from now", ...
  static std::string ConvertTimeAgo(int seconds);

  static std::string ConvertTime_HHMMSS(int seconds) { return ConvertTime_HHMMSS(seconds, false, true); }
  static std::string ConvertTime_HHMMSS(int seconds, bool forceDisplayHours, bool forcePositive = true);
  static std::string ConvertTime_HHMMSS(float seconds, bool forceDisplayHours);
  static std::string ConvertTime_HHMMSS(float seconds) { return ConvertTime_HHMMSS(seconds, false); }

  /// The largest non-zero unit only ("3D", "23H"); an empty format of a unit
  /// uses "{0}D", "{0}H", "{0}M", "{0}S", any other is resolved as a display text.
  static std::string ConvertTime_Short(int seconds, std::string_view formatD = {}, std::string_view formatH = {},
                                       std::string_view formatM = {}, std::string_view formatS = {});
  static std::string ConvertTime_Short(float seconds, std::string_view formatD = {}, std::string_view formatH = {},
                                       std::string_view formatM = {}, std::string_view formatS = {});
};

}  // namespace Korvi
