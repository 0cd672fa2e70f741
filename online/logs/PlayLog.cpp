/*
 * Stores the elapsed play time in two units and joins the recorded entries with bars.
 */
#include "online/logs/PlayLog.h"

#include <cfenv>
#include <cmath>

void PlayLog::Reset() {
  isGameFinished = false;
  logs.clear();
}

void PlayLog::elapsed(float seconds) {
  _elapsed = seconds;
  volatile float hundredths = seconds * 100.0f;  // the product is rounded to float first
  // Under the default rounding mode a tie goes to the even value: 0.125 seconds gives 12.5, then
  // 12.
  _elapsedInt = static_cast<int>(std::nearbyint(static_cast<float>(hundredths)));
}

std::string PlayLog::ToString() const {
  std::string out;
  for (std::size_t i = 0; i < logs.size(); ++i) {
    if (i) out += '|';
    out += logs[i];
  }
  return out;
}
