#include "framework/time/RoutineUtil.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace Korvi {

engine::WaitWhile RoutineUtil::ExecuteForSeconds::Wait() const {
  return engine::WaitWhile{[state = state_] {
    float progress = state->duration > 0 ? std::clamp(state->elapsed / state->duration, 0.0f, 1.0f) : 1.0f;
    if (state->handle) state->handle(progress);
    float before = state->elapsed;
    state->elapsed += engine::Time::deltaTime();
    return before < state->duration;
  }};
}

}  // namespace Korvi
