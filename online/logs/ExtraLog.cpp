/*
 * Builds the text entries of the action log. Ordinary actions go through Add, which joins their
 * integers with colons, while the two app entries put a state, a clock reading and a UTC time
 * after the code, separated by commas. Entries keep their call order until ToString joins them
 * with bars.
 */
#include "online/logs/ExtraLog.h"

#include "online/service/GameService.h"
#include "platform/engine/Time.h"

#include <cmath>
#include <ctime>

ExtraLog::ExtraLog()
    : playLogLength([] { return GameService::PLAY_LOG.length(); }),
      clock([] { return engine::Time::realtimeSinceStartupAsDouble(); }),
      utcNow([] {
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        gmtime_r(&now, &tm);
        // Holds the fourteen digits and the terminating null.
        char text[16];
        std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &tm);
        return std::string(text);
      }) {}

std::string ExtraLog::OneDecimal(double seconds) {
  // The sign is written apart because integer division drops it: -0.26 becomes -3 tenths, and -3 /
  // 10 is 0. A value such as -0.04 rounds to 0 tenths and prints as "0.0".
  const long long tenths = std::llround(static_cast<float>(seconds) * 10.0);
  const long long whole = std::llabs(tenths);
  return std::string(tenths < 0 ? "-" : "") + std::to_string(whole / 10) + "." + std::to_string(whole % 10);
}

void ExtraLog::Add(const char* code, std::initializer_list<int> args) {
  std::string entry = std::to_string(playLogLength()) + ":" + code;
  for (int a : args) entry += ":" + std::to_string(a);
  actions.push_back(std::move(entry));
}

void ExtraLog::AppPause() {
  actions.push_back(std::to_string(playLogLength()) + ":" + ACT_APP_PAUSE + ":0," + OneDecimal(clock()) + "," + utcNow());
}

void ExtraLog::AppResume(int state) {
  actions.push_back(std::to_string(playLogLength()) + ":" + ACT_APP_RESUME + ":" + std::to_string(state) + "," +
                    OneDecimal(clock()) + "," + utcNow());
}

std::string ExtraLog::ToString() const {
  std::string out;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (i) out += '|';
    out += actions[i];
  }
  return out;
}
