/*
 * Reads the steady clock, which wall-clock changes don't move, as fractional seconds.
 */
#include "platform/engine/Clock.h"

#include <chrono>

namespace engine {

double SystemClock::Now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
