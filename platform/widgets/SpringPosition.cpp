/*
 * Springs an object's position toward a target each frame; arrival and an early Finish share one
 * ending.
 */
#include "platform/widgets/SpringPosition.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UIMath.h"

namespace engine::ui {

// Reuses the object's spring, whose `worldSpace` and `ignoreTimeScale` keep their earlier values.
// The old callback is dropped, so set the new one afterwards.
SpringPosition* SpringPosition::Begin(GameObject* go, Vector3 pos, float strength) {
  auto* sp = go->GetComponent<SpringPosition>();
  if (!sp) sp = go->AddComponent<SpringPosition>();
  sp->target = pos;
  sp->strength = strength;
  sp->onFinished = nullptr;
  sp->SetEnabled(true);
  return sp;
}

Vector3 SpringPosition::position() const { return worldSpace ? transform()->position() : transform()->localPosition(); }

void SpringPosition::SetPositionTo(Vector3 p) {
  if (worldSpace)
    transform()->SetPosition(p);
  else
    transform()->SetLocalPosition(p);
}

void SpringPosition::Update() { Advance(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void SpringPosition::Advance(float dt) {
  Vector3 after = UIMath::SpringLerp(position(), target, strength, dt);
  if ((after - target).magnitude() < 0.01f) {
    Finish();
    return;
  }
  SetPositionTo(after);
}

void SpringPosition::Finish() {
  SetPositionTo(target);
  // Disabled before the callback, so that a Begin made inside it stays in force; the copy survives
  // Begin clearing the field.
  SetEnabled(false);
  if (onFinished) {
    auto cb = onFinished;
    cb();
  }
}

}  // namespace engine::ui
