/*
 * Passes the Escape key to one target, after checking on each update that a target which is a
 * scene object still exists.
 */
#include "ui/navigation/BackButtonController.h"

#include "platform/input/Input.h"

namespace Korvi {

void BackButtonController::Init(IBackButtonTarget* target) {
  target_ = target;
  // Gives null for a target that is not an engine::Object.
  targetObject_ = dynamic_cast<engine::Object*>(target);
}

IBackButtonTarget* BackButtonController::backButtonTarget() const {
  if (targetObject_.expired()) return nullptr;
  return target_;
}

void BackButtonController::Update() {
  IBackButtonTarget* target = backButtonTarget();
  if (!target) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && target->CanGoBack()) target->GoBack();
}

}  // namespace Korvi
