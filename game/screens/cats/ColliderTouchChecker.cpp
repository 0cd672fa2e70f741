/*
 * Update moves one touch through its stages: with no target it casts a ray and picks one, with a
 * target it runs that collider's touch-down listener, and after a target has died it waits for the
 * finger to lift. touchTarget and touchEnded_ carry that state from frame to frame. Listeners sit
 * in two vectors that Find searches by collider, and Update calls a copy of what Find returns,
 * since a listener may change the vector while it runs.
 */
#include "game/screens/cats/ColliderTouchChecker.h"

#include <algorithm>

#include "platform/anim/Physics.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/widgets/UICamera.h"

void ColliderTouchChecker::Add(std::vector<Listener>& map, engine::Collider* collider, Callback callback) {
  if (!collider || Find(map, collider)) return;
  // Entries of destroyed colliders are cleared here as well as in Remove, so the list does not
  // keep them when nobody removes them.
  std::erase_if(map, [](const Listener& l) { return !l.collider; });
  map.push_back({collider, std::move(callback)});
}

void ColliderTouchChecker::Remove(std::vector<Listener>& map, const engine::Collider* collider) {
  std::erase_if(map, [&](const Listener& l) { return !l.collider || l.collider.get() == collider; });
}

const ColliderTouchChecker::Callback* ColliderTouchChecker::Find(const std::vector<Listener>& map,
                                                                 const engine::Collider* collider) {
  // A listener whose collider is gone also reads as null, so a null key would otherwise match a
  // dead entry.
  if (!collider) return nullptr;
  for (const Listener& l : map)
    if (l.collider.get() == collider) return &l.callback;
  return nullptr;
}

void ColliderTouchChecker::AddListener_TouchStart(engine::Collider* collider, Callback callback) {
  Add(onTouchStart_, collider, std::move(callback));
}
void ColliderTouchChecker::AddListener_TouchDown(engine::Collider* collider, Callback callback) {
  Add(onTouchDown_, collider, std::move(callback));
}
void ColliderTouchChecker::RemoveListener_TouchStart(engine::Collider* collider) { Remove(onTouchStart_, collider); }
void ColliderTouchChecker::RemoveListener_TouchDown(engine::Collider* collider) { Remove(onTouchDown_, collider); }
bool ColliderTouchChecker::HasListener_TouchStart(const engine::Collider* collider) const {
  return Find(onTouchStart_, collider) != nullptr;
}
bool ColliderTouchChecker::HasListener_TouchDown(const engine::Collider* collider) const {
  return Find(onTouchDown_, collider) != nullptr;
}

// A finger lifted this frame still counts among the touches of the frame, but is no longer
// down: taken as present it would carry this touch's target into the next press.
bool ColliderTouchChecker::CheckTouch() {
  if (engine::Input::touchCount() == 0) return false;
  const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
  return phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled;
}

engine::Vector3 ColliderTouchChecker::GetTouchPos() {
  const engine::Vector2 p = engine::Input::GetTouch(0).position;
  return {p.x, p.y, 0};
}

void ColliderTouchChecker::Update() {
  const bool touching = CheckTouch();
  // The frame that first sees no touch still returns here after clearing the flag, so a new target
  // can be picked from the next Update on.
  if (touchEnded_) {
    touchEnded_ = touching;
    return;
  }
  // A dead target has to be told apart from no target before get() below, because both would go on
  // to the ray cast and the same press could pick another collider.
  if (touchTarget.expired()) {
    touchTarget = nullptr;
    touchEnded_ = touching;
    return;
  }
  if (engine::Collider* target = touchTarget.get()) {
    if (!touching) {
      touchTarget = nullptr;
      return;
    }
    // A copy: the listener may remove itself (a deleted sticker) while it runs.
    if (const Callback* down = Find(onTouchDown_, target)) {
      Callback call = *down;
      call(engine::Input::GetTouch(0).position);
    }
    return;
  }
  if (!touching) return;
  touchPos = engine::Input::GetTouch(0).position;
  engine::ui::UICamera* uiCamera = engine::ui::UICamera::first();
  engine::Camera* camera = uiCamera ? uiCamera->cachedCamera() : nullptr;
  if (!camera) return;
  ray = engine::Physics::ScreenPointToRay(*camera, touchPos);
  if (!engine::Physics::Raycast(ray, hit)) return;
  engine::Collider* collider = hit.collider.get();
  const Callback* start = Find(onTouchStart_, collider);
  if (!start && !Find(onTouchDown_, collider)) return;
  // The target is set before the start listener runs, so a listener that destroys its collider
  // leaves an expired target for the next Update to end. The touch-down listener first runs in
  // that next Update, not in this one.
  touchTarget = collider;
  if (start) {
    Callback call = *start;
    call(touchPos);
  }
}
