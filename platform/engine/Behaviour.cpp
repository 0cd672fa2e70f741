/*
 * Passes enabling on to World and routines to RoutineScheduler, naming this behaviour as the one
 * concerned, and holds the cancellation source for its destruction.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/World.h"

namespace engine {

void Behaviour::SetEnabled(bool value) { World::Get().SetEnabled(this, value); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject()->activeInHierarchy(); }

Coroutine Behaviour::StartCoroutine(Routine routine, std::source_location where) {
  if (!gameObject()->activeInHierarchy()) {
    Log::Error("Coroutine couldn't be started because the game object '" + gameObject()->name() + "' is inactive");
    return {};
  }
  // A behaviour being destroyed before its Awake ran gets an empty handle, without the log entry
  // an inactive object causes.
  if (IsDestroying() && !awoken_) return {};
  return RoutineScheduler::Get().Start(this, std::move(routine), where);
}

void Behaviour::StopCoroutine(const Coroutine& routine) { RoutineScheduler::Get().Stop(this, routine); }

void Behaviour::StopAllCoroutines() { RoutineScheduler::Get().StopAllOf(this); }

CancellationToken Behaviour::GetCancellationTokenOnDestroy() {
  // Later calls reuse this source, so tokens handed out at different times are cancelled together.
  if (!destroyToken_) destroyToken_ = std::make_unique<CancellationTokenSource>();
  return destroyToken_->Token();
}

}  // namespace engine
