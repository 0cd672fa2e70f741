/*
 * Builds two polled waits whose predicates capture their state by value, so a wait can be polled
 * after the function that made it has returned. ExecuteForSeconds captures its shared state, so a
 * Reset on the object also rewinds a wait already in progress.
 */
#include "framework/time/RoutineUtil.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"

namespace Korvi {

engine::WaitWhile RoutineUtil::WaitForAnimator(engine::Ref<engine::Animator> animator, int layerNo) {
  const int lastStateHash = animator ? animator->GetCurrentAnimatorStateInfo(layerNo).fullPathHash : 0;
  return engine::WaitWhile{[animator, layerNo, lastStateHash] {
    if (!animator) return false;
    auto info = animator->GetCurrentAnimatorStateInfo(layerNo);
    return info.fullPathHash == lastStateHash && info.normalizedTime < 1.0f;
  }};
}

engine::WaitWhile RoutineUtil::ExecuteForSeconds::Wait() const {
  return engine::WaitWhile{[state = state_] {
    // A duration of zero or less yields progress 1 at once and never reaches the division.
    float progress = state->duration > 0 ? std::clamp(state->elapsed / state->duration, 0.0f, 1.0f) : 1.0f;
    if (state->handle) state->handle(progress);
    // The end test uses the time before this step. With duration 1 and elapsed 0.9, a step of 0.2
    // keeps waiting, so the next poll can report exactly 1 before ending.
    float before = state->elapsed;
    state->elapsed += engine::Time::deltaTime();
    return before < state->duration;
  }};
}

}  // namespace Korvi
