/*
 * Reads and writes a single coordinate for the X and Y tweeners, whose value and SetValue pass
 * their axis number to ReadAxis and WriteAxis. BeginAxis is the shared start behind their Begin
 * overloads.
 */
#include "ui/tween/TweenPositionProp.h"

#include "platform/engine/Transform.h"

namespace Korvi {

using namespace engine;

namespace {
float& Axis(Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

float TweenPositionProp::ReadAxis(int axis) const {
  Vector3 p = worldSpace ? transform()->position() : transform()->localPosition();
  return Axis(p, axis);
}

void TweenPositionProp::WriteAxis(int axis, float v) {
  if (!mRect || !mRect->isAnchored() || worldSpace) {
    // The position is read afresh on each write, so changes made elsewhere to the other
    // coordinates survive.
    Vector3 p = worldSpace ? transform()->position() : transform()->localPosition();
    Axis(p, axis) = v;
    if (worldSpace)
      transform()->SetPosition(p);
    else
      transform()->SetLocalPosition(p);
    cachedVector = p;
    return;
  }
  cachedVector = transform()->localPosition();
  Vector3 delta;
  // MoveAnchored takes an offset, not a target: going from x 40 to 55 passes 15.
  Axis(delta, axis) = v - Axis(cachedVector, axis);
  mRect->MoveAnchored(delta);
}

template <class T>
T* TweenPositionProp::BeginAxis(GameObject* go, float duration, float pos, std::optional<bool> worldSpace) {
  auto* t = UITweener::Begin<T>(go, duration);
  // Must come before value() is read, since the space decides which position that returns.
  if (worldSpace) t->worldSpace = *worldSpace;
  t->from = t->value();
  t->to = pos;
  return engine::ui::UITweener::FinishIfInstant(t, duration);
}

TweenPositionX* TweenPositionX::Begin(GameObject* go, float duration, float pos) {
  // Without a value the tweener keeps the space it already has.
  return BeginAxis<TweenPositionX>(go, duration, pos, std::nullopt);
}
TweenPositionX* TweenPositionX::Begin(GameObject* go, float duration, float pos, bool worldSpace) {
  return BeginAxis<TweenPositionX>(go, duration, pos, worldSpace);
}
TweenPositionY* TweenPositionY::Begin(GameObject* go, float duration, float pos) {
  return BeginAxis<TweenPositionY>(go, duration, pos, std::nullopt);
}
TweenPositionY* TweenPositionY::Begin(GameObject* go, float duration, float pos, bool worldSpace) {
  return BeginAxis<TweenPositionY>(go, duration, pos, worldSpace);
}

}  // namespace Korvi
