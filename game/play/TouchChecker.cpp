/*
 * Routes gesture events to callbacks kept in one map per event type, keyed by the picked object. A
 * touch start makes its object the touch target, and from then on Update samples the finger's
 * velocity into dragForceQueue_. Later events pass only if they name the current target, and the
 * drag end hands over the mean of the queue. Both the touch up and the drag end empty that queue,
 * so a drag end handled after the touch up would report zero force.
 */
#include "game/play/TouchChecker.h"

#include "platform/anim/Physics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/TouchGestures.h"
#include "platform/render/Camera.h"
#include "platform/widgets/EventDelegate.h"

using engine::GameObject;
using engine::GestureEvent;
using engine::GestureType;
using engine::TouchGestures;
using engine::Vector2;
using engine::Vector3;

// Registers a callback unless a living object already holds the entry. The returned handle erases
// by serial: if serial 1 is removed and the object registers again as serial 2, the old handle
// finds 2 and leaves it alone.
template <class Callback>
engine::Subscription TouchChecker::Add(CallbackMap<Callback> TouchChecker::*member, GameObject* target,
                                       Callback callback) {
  if (!target) return {};
  CallbackMap<Callback>& map = this->*member;
  auto it = map.find(target);
  // An entry whose owner is gone fails this test even at the same address, and is overwritten
  // below.
  if (it != map.end() && it->second.owner.get() == target) return {};
  const long serial = nextSerial_++;
  map.insert_or_assign(target, Entry<Callback>{target, std::move(callback), serial});
  // The weak reference to the dispatcher lets a handle outlive it. The target is captured as a
  // bare key and is not dereferenced here.
  return engine::Subscription([checker = engine::Ref<TouchChecker>(this), member, target, serial] {
    if (!checker) return;
    CallbackMap<Callback>& entries = checker.get()->*member;
    auto found = entries.find(target);
    if (found != entries.end() && found->second.serial == serial) entries.erase(found);
  });
}

// The result points into the map and is valid only until that entry is erased, which is why the
// handlers copy the callback before calling it.
template <class Callback>
const Callback* TouchChecker::Find(CallbackMap<Callback>& map, const GameObject* target) {
  if (!target) return nullptr;
  auto it = map.find(target);
  if (it == map.end()) return nullptr;
  if (it->second.owner.get() != target) {  // left behind by a destroyed object
    map.erase(it);
    return nullptr;
  }
  return &it->second.callback;
}

engine::Subscription TouchChecker::AddCallback_TouchStart(GameObject* target, PositionCallback callback) {
  return Add(&TouchChecker::onTouchStart_, target, std::move(callback));
}
engine::Subscription TouchChecker::AddCallback_TouchDown(GameObject* target, PositionCallback callback) {
  return Add(&TouchChecker::onTouchDown_, target, std::move(callback));
}
engine::Subscription TouchChecker::AddCallback_TouchUp(GameObject* target, PositionCallback callback) {
  return Add(&TouchChecker::onTouchUp_, target, std::move(callback));
}
engine::Subscription TouchChecker::AddCallback_DragStart(GameObject* target, DragStartCallback callback) {
  return Add(&TouchChecker::onDragStart_, target, std::move(callback));
}
engine::Subscription TouchChecker::AddCallback_DragEnd(GameObject* target, DragEndCallback callback) {
  return Add(&TouchChecker::onDragEnd_, target, std::move(callback));
}
// The Remove methods erase by object whatever the serial; a handle still held then finds no entry
// and does nothing.
void TouchChecker::RemoveCallback_TouchStart(GameObject* target) { onTouchStart_.erase(target); }
void TouchChecker::RemoveCallback_TouchDown(GameObject* target) { onTouchDown_.erase(target); }
void TouchChecker::RemoveCallback_TouchUp(GameObject* target) { onTouchUp_.erase(target); }
void TouchChecker::RemoveCallback_DragStart(GameObject* target) { onDragStart_.erase(target); }
void TouchChecker::RemoveCallback_DragEnd(GameObject* target) { onDragEnd_.erase(target); }

// The value is stored as well as applied, because OnEnable applies the stored one again.
void TouchChecker::SetDragThreshold(float pixels) {
  dragThreshold = pixels;
  TouchGestures::SetDragThreshold(pixels);
}

Vector3 TouchChecker::GetTouchPos() {
  const Vector3 mouse = engine::Input::mousePosition();
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return {};
  return camera->ScreenToWorldPoint({mouse.x, mouse.y, 0});
}

// Each sample weighs the same whatever its frame's length: (2, 0) and (4, 0) give (3, 0).
Vector2 TouchChecker::GetDragForce() const {
  if (dragForceQueue_.empty()) return {};
  Vector2 sum;
  for (const Vector2& v : dragForceQueue_) sum = sum + v;
  const float n = static_cast<float>(dragForceQueue_.size());
  return {sum.x / n, sum.y / n};
}

GameObject* TouchChecker::PickAt(Vector2 screenPoint) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(engine::Physics::ScreenPointToRay(*camera, screenPoint), hit)) return nullptr;
  engine::Transform* t = hit.transform();
  return t ? t->gameObject() : nullptr;
}

void TouchChecker::Awake() {
  // The dispatcher follows one finger; a second one would restart the touch under it.
  engine::Input::SetMultiTouchEnabled(false);
}

void TouchChecker::OnEnable() {
  TouchGestures::SetPicker(&TouchChecker::PickAt);
  TouchGestures::SetDragThreshold(dragThreshold);
  // The handles are kept in subscriptions_, so that OnDisable can end all five together.
  auto on = [this](GestureType type, void (TouchChecker::*handler)(const GestureEvent&)) {
    subscriptions_.push_back(TouchGestures::Subscribe(type, engine::ui::WeakCall(this, handler)));
  };
  on(GestureType::TouchStart, &TouchChecker::OnTouchStart);
  on(GestureType::TouchDown, &TouchChecker::OnTouchDown);
  on(GestureType::TouchUp, &TouchChecker::OnTouchUp);
  on(GestureType::DragStart, &TouchChecker::OnDragStart);
  on(GestureType::DragEnd, &TouchChecker::OnDragEnd);
}

void TouchChecker::OnDisable() { subscriptions_.clear(); }

void TouchChecker::Update() {
  // The weak target reads null once its object is destroyed, which ends the sampling and lets
  // another touch start.
  if (touchTarget_.get()) SampleVelocity();
}

// An object without a touch-start callback never becomes the touch target, so it gets no
// touch-down or touch-up calls either.
void TouchChecker::OnTouchStart(const GestureEvent& e) {
  if (!turnOn || touchTarget_.get() || !e.picked) return;
  const PositionCallback* found = Find(onTouchStart_, e.picked);
  if (!found) return;
  const PositionCallback callback = *found;  // the callback may remove itself
  // The target, position and frame are set before the callback runs, so the callback already sees
  // this touch as owned. The position is also the base of the first velocity sample.
  touchTarget_ = e.picked;
  touchPosOld_ = GetTouchPos();
  touchStartFrame_ = engine::Time::frameCount();
  callback(touchPosOld_);
}

void TouchChecker::OnTouchDown(const GestureEvent& e) {
  if (!turnOn || !e.picked || e.picked != touchTarget_.get()) return;
  if (const PositionCallback* found = Find(onTouchDown_, e.picked)) {
    const PositionCallback callback = *found;
    callback(GetTouchPos());
  }
}

void TouchChecker::OnTouchUp(const GestureEvent& e) {
  if (!turnOn || !e.picked || e.picked != touchTarget_.get()) return;
  if (const PositionCallback* found = Find(onTouchUp_, e.picked)) {
    const PositionCallback callback = *found;
    callback(GetTouchPos());
  }
  // The target is released after the callback, which can still read it, and also when no callback
  // is registered; otherwise the next touch start would be refused.
  touchTarget_.reset();
  dragForceQueue_.clear();
}

// Drag ownership is separate from touch ownership, and an object may register for drags alone.
// Sampling depends on the touch target, though, so without an owned touch the drag end receives a
// zero force.
void TouchChecker::OnDragStart(const GestureEvent& e) {
  if (!turnOn || dragTarget_.get() || !e.picked) return;
  const DragStartCallback* found = Find(onDragStart_, e.picked);
  if (!found) return;
  const DragStartCallback callback = *found;
  dragTarget_ = e.picked;
  callback();
}

void TouchChecker::OnDragEnd(const GestureEvent& e) {
  if (!turnOn || !e.picked || e.picked != dragTarget_.get()) return;
  if (const DragEndCallback* found = Find(onDragEnd_, e.picked)) {
    const DragEndCallback callback = *found;
    // The mean has to be taken before the queue is cleared below.
    callback(GetDragForce());
  }
  dragTarget_.reset();
  dragForceQueue_.clear();
}

void TouchChecker::SampleVelocity() {
  // The touch start's own frame holds no movement since touchPosOld was taken.
  if (engine::Time::frameCount() == touchStartFrame_) return;
  // A frame that took no time (a paused clock) gives no velocity; its movement
  // counts towards the next frame that does.
  const float t = engine::Time::deltaTime();
  if (!(t > 0)) return;
  const Vector3 p = GetTouchPos();
  // Dropping the oldest first keeps the queue at kForceSamples at most, so the force reflects the
  // latest movement and not the whole drag.
  if (static_cast<int>(dragForceQueue_.size()) >= kForceSamples) dragForceQueue_.pop_front();
  dragForceQueue_.push_back({(p.x - touchPosOld_.x) / t, (p.y - touchPosOld_.y) / t});
  // The base moves only when a sample was taken; the early returns leave it, which carries their
  // movement over.
  touchPosOld_ = p;
}
