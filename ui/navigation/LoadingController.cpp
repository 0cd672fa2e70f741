/*
 * Moves the loading cover between its states and runs a callback when the move is done. Init
 * stores the callback and state, then either plays the tween, whose end calls Finish, or jumps to
 * an end pose and calls Finish directly.
 */
#include "ui/navigation/LoadingController.h"

#include <utility>

namespace Korvi {

void LoadingControllerBase::Init(LoadingState newState, std::function<void()> callback) {
  state = newState;
  if (callback) callback();
}

void LoadingController::Awake() {
  if (engine::ui::UITweener* tween = animMask.get()) {
    tween->SetEnabled(false);
    // The tween keeps this function, so it holds a weak reference and does nothing once the
    // controller is gone.
    engine::Ref<LoadingController> self(this);
    tween->AddOnFinished([self] {
      if (LoadingController* me = self.get()) me->Finish();
    });
  }
}

void LoadingController::Init(LoadingState newState, std::function<void()> onDone) {
  // Stored first, because Play and Settle may call Finish before Init returns. A callback still
  // waiting from an earlier Init is dropped.
  callback = std::move(onDone);
  state = newState;
  switch (newState) {
    case LoadingState::Opening:
      return Play(0, true);
    case LoadingState::Opened:
      return Settle(1);
    case LoadingState::Closing:
      return Play(1, false);
    case LoadingState::Closed:
      return Settle(0);
  }
}

void LoadingController::Play(float fromFactor, bool forward) {
  engine::ui::UITweener* tween = animMask.get();
  if (!tween) return Finish();
  tween->SetTweenFactor(fromFactor);
  tween->Play(forward);
}

void LoadingController::Settle(float factor) {
  if (engine::ui::UITweener* tween = animMask.get()) {
    tween->SetEnabled(false);
    tween->Sample(factor, true);
  }
  Finish();
}

void LoadingController::Finish() {
  if (state == LoadingState::Opening) state = LoadingState::Opened;
  if (state == LoadingState::Closing) state = LoadingState::Closed;
  // Emptied before the call, so the callback may call Init again and store a new one.
  std::function<void()> pending = std::exchange(callback, nullptr);
  if (pending) pending();
}

}  // namespace Korvi
