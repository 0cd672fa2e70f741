/*
 * Moves a panel's object toward a target a step per frame, and shifts the clip offset by the
 * opposite amount.
 */
#include "platform/widgets/SpringPanel.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UIMath.h"
#include "platform/widgets/UIPanel.h"

namespace engine::ui {

// Drops the callback of an interrupted spring, so set `onFinished` after this call.
SpringPanel* SpringPanel::Begin(GameObject* go, Vector3 pos, float strength) {
  auto* sp = go->GetComponent<SpringPanel>();
  if (!sp) sp = go->AddComponent<SpringPanel>();
  sp->target = pos;
  sp->strength = strength;
  sp->onFinished = nullptr;
  sp->SetEnabled(true);
  return sp;
}

void SpringPanel::Stop(GameObject* go) {
  if (auto* sp = go->GetComponent<SpringPanel>()) sp->SetEnabled(false);
}

void SpringPanel::Update() { Advance(Time::unscaledDeltaTime()); }

void SpringPanel::Advance(float dt) {
  Vector3 before = transform()->localPosition();
  Vector3 after = UIMath::SpringLerp(before, target, strength, dt);
  bool done = (after - target).magnitude() < 0.01f;
  if (done) after = target;
  transform()->SetLocalPosition(after);
  if (auto* p = GetComponent<UIPanel>()) {
    // Measured after the snap to the target, so the last step is compensated too: a move of +3 in
    // x lowers the offset by 3.
    Vector3 d = after - before;
    p->SetClipOffset(p->clipOffset() - Vector2{d.x, d.y});
  }
  if (done) {
    SetEnabled(false);
    if (onFinished) {
      // Copied because the callback may call Begin, which clears `onFinished` while it runs.
      auto cb = onFinished;
      cb();
    }
  }
}

}  // namespace engine::ui
