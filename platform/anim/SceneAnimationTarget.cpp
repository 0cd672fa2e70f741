/*
 * Maps each animated property to a getter and setter on the object that a path names. Read and
 * Write both resolve the path through Find, then switch on the property; whatever is not a
 * transform or active property falls to the colour access shared by all targets. Vector and colour
 * writes read the whole value, change one component and store it back, so separate curves can
 * drive separate axes.
 */
#include "platform/anim/SceneAnimationTarget.h"

#include "platform/anim/AnimatedColor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace engine {

// One instance for the whole process, starting with the animated_color functions. It is returned
// by reference, so replacing its functions affects every target.
AnimatedColorAccess& SceneAnimationTarget::colorAccess() {
  static AnimatedColorAccess access{animated_color::Get, animated_color::Set};
  return access;
}

bool SceneAnimationTarget::Read(const std::string& path, AnimatedProperty p, float& value) {
  GameObject* go = Find(path);
  if (!go) return false;
  Transform* t = go->transform();
  switch (p) {
    case AnimatedProperty::LocalPositionX:
      value = t->localPosition().x;
      return true;
    case AnimatedProperty::LocalPositionY:
      value = t->localPosition().y;
      return true;
    case AnimatedProperty::LocalPositionZ:
      value = t->localPosition().z;
      return true;
    case AnimatedProperty::LocalEulerX:
      value = t->localEulerAngles().x;
      return true;
    case AnimatedProperty::LocalEulerY:
      value = t->localEulerAngles().y;
      return true;
    case AnimatedProperty::LocalEulerZ:
      value = t->localEulerAngles().z;
      return true;
    case AnimatedProperty::LocalScaleX:
      value = t->localScale().x;
      return true;
    case AnimatedProperty::LocalScaleY:
      value = t->localScale().y;
      return true;
    case AnimatedProperty::LocalScaleZ:
      value = t->localScale().z;
      return true;
    case AnimatedProperty::Active:
      value = go->activeSelf() ? 1.0f : 0.0f;
      return true;
    // A property added without its own case lands here and is taken for a colour channel.
    default: {
      auto& access = colorAccess();
      if (!access.getColor) return false;
      std::optional<Color> c = access.getColor(*go);
      if (!c) return false;
      // Channels are indexed by their offset from ColorR, so the enum must keep them in the order
      // Color uses. Alpha is picked by name and need not follow them.
      value =
          p == AnimatedProperty::Alpha ? c->a : (*c)[static_cast<int>(p) - static_cast<int>(AnimatedProperty::ColorR)];
      return true;
    }
  }
}

void SceneAnimationTarget::Write(const std::string& path, AnimatedProperty p, float value) {
  GameObject* go = Find(path);
  if (!go) return;
  Transform* t = go->transform();
  auto setAxis = [](Vector3 v, int axis, float x) {
    v[axis] = x;
    return v;
  };
  switch (p) {
    case AnimatedProperty::LocalPositionX:
    case AnimatedProperty::LocalPositionY:
    case AnimatedProperty::LocalPositionZ:
      // The enum value itself serves as the axis, which holds only while LocalPositionX is 0; the
      // Euler and scale cases subtract their own first value instead.
      t->SetLocalPosition(setAxis(t->localPosition(), static_cast<int>(p), value));
      return;
    case AnimatedProperty::LocalEulerX:
    case AnimatedProperty::LocalEulerY:
    case AnimatedProperty::LocalEulerZ:
      t->SetLocalEulerAngles(
          setAxis(t->localEulerAngles(), static_cast<int>(p) - static_cast<int>(AnimatedProperty::LocalEulerX), value));
      return;
    case AnimatedProperty::LocalScaleX:
    case AnimatedProperty::LocalScaleY:
    case AnimatedProperty::LocalScaleZ:
      t->SetLocalScale(
          setAxis(t->localScale(), static_cast<int>(p) - static_cast<int>(AnimatedProperty::LocalScaleX), value));
      return;
    case AnimatedProperty::Active:
      // A curve is a float, so 0.5 and above means active. SetActive is called only on a change:
      // going from 0.6 to 0.9 does nothing, from 0.6 to 0.4 deactivates.
      if (go->activeSelf() != (value >= 0.5f)) go->SetActive(value >= 0.5f);
      return;
    default: {
      auto& access = colorAccess();
      if (!access.getColor || !access.setColor) return;
      std::optional<Color> c = access.getColor(*go);
      // An object without a colour is skipped, since there are no other channels to keep.
      if (!c) return;
      if (p == AnimatedProperty::Alpha)
        c->a = value;
      else
        (*c)[static_cast<int>(p) - static_cast<int>(AnimatedProperty::ColorR)] = value;
      access.setColor(*go, *c);
      return;
    }
  }
}

GameObject* SceneAnimationTarget::Find(const std::string& path) {
  if (path.empty()) return &root_;
  // Curves for one object often come in a row, so the last path is remembered to spare the tree
  // search. A failed or destroyed result is null and is searched for again, which lets an object
  // that appears later be found.
  if (path == lastPath_ && lastFound_) return lastFound_.get();
  Transform* t = root_.transform()->Find(path);
  lastPath_ = path;
  lastFound_ = t ? Ref<GameObject>(t->gameObject()) : Ref<GameObject>();
  return lastFound_.get();
}

}  // namespace engine
