#include "platform/anim/Animation.h"

#include <cmath>

#include "platform/anim/AnimatedColor.h"
#include "platform/anim/FrameStepper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {
namespace {

AnimatedColorAccess& ColorAccess() {
  static AnimatedColorAccess access{animated_color::Get, animated_color::Set};
  return access;
}

// Writes curves onto a game object's tree. Looks each path up once per step.
class SceneTarget : public AnimationTarget {
 public:
  explicit SceneTarget(GameObject& root) : root_(root) {}

  bool Read(const std::string& path, AnimatedProperty p, float& value) override {
    GameObject* go = Find(path);
    if (!go) return false;
    Transform* t = go->transform();
    switch (p) {
      case AnimatedProperty::LocalPositionX: value = t->localPosition().x; return true;
      case AnimatedProperty::LocalPositionY: value = t->localPosition().y; return true;
      case AnimatedProperty::LocalPositionZ: value = t->localPosition().z; return true;
      case AnimatedProperty::LocalEulerX: value = t->localEulerAngles().x; return true;
      case AnimatedProperty::LocalEulerY: value = t->localEulerAngles().y; return true;
      case AnimatedProperty::LocalEulerZ: value = t->localEulerAngles().z; return true;
      case AnimatedProperty::LocalScaleX: value = t->localScale().x; return true;
      case AnimatedProperty::LocalScaleY: value = t->localScale().y; return true;
      case AnimatedProperty::LocalScaleZ: value = t->localScale().z; return true;
      case AnimatedProperty::Active: value = go->activeSelf() ? 1.0f : 0.0f; return true;
      default: {
        auto& access = ColorAccess();
        if (!access.getColor) return false;
        std::optional<Color> c = access.getColor(*go);
        if (!c) return false;
        value = p == AnimatedProperty::Alpha ? c->a : (*c)[static_cast<int>(p) - static_cast<int>(AnimatedProperty::ColorR)];
        return true;
      }
    }
  }

  void Write(const std::string& path, AnimatedProperty p, float value) override {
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
        if (go->activeSelf() != (value >= 0.5f)) go->SetActive(value >= 0.5f);
        return;
      default: {
        auto& access = ColorAccess();
        if (!access.getColor || !access.setColor) return;
        std::optional<Color> c = access.getColor(*go);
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

 private:
  GameObject* Find(const std::string& path) {
    if (path.empty()) return &root_;
    if (path == lastPath_ && lastFound_) return lastFound_.get();
    Transform* t = root_.transform()->Find(path);
    lastPath_ = path;
    lastFound_ = t ? Ref<GameObject>(t->gameObject()) : Ref<GameObject>();
    return lastFound_.get();
  }

  GameObject& root_;
  std::string lastPath_;
  Ref<GameObject> lastFound_;  // weak
};

}  // namespace

void Animation::SetColorAccess(AnimatedColorAccess access) {
  ColorAccess() = access.getColor ? std::move(access) : AnimatedColorAccess{animated_color::Get, animated_color::Set};
}

AnimationState* Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
  if (!clip) return nullptr;
  std::string stateName = name.empty() ? clip->name : name;
  return playback_.AddClip(std::move(clip), stateName);
}

AnimationState* Animation::AddClipResource(const std::string& name) {
  auto clip = AnimationClip::Load("Anim/" + name);
  if (!clip) return nullptr;
  return AddClip(clip, name);
}

void Animation::OnEnable() {
  FrameStepper::Add(this, [this] { Step(Time::deltaTime()); });
  AutoPlay();
}

// Templates add the component first and give it its clips after, so the
// first start is the latest moment to begin on its own.
void Animation::Start() { AutoPlay(); }

void Animation::AutoPlay() {
  if (!playAutomatically || autoPlayed_ || !clip()) return;
  autoPlayed_ = true;
  Play();
}

void Animation::OnDisable() { FrameStepper::Remove(this); }

void Animation::Step(float seconds) {
  Ref<Animation> self(this);  // an event handler may destroy the object
  SceneTarget target(*gameObject());
  playback_.Step(seconds, target, [&](const AnimationEvent& e, AnimationState& s) {
    if (self) FireEvent(e, s);
  });
}

void Animation::FireEvent(const AnimationEvent& event, AnimationState& state) {
  Ref<Animation> self(this);
  std::vector<Ref<Component>> components;
  for (Component* c : gameObject()->GetComponents<Component>()) components.emplace_back(c);
  for (const Ref<Component>& c : components) {
    if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c.get())) {
      receiver->OnAnimationEvent(event, state);
      if (!self) return;
    }
  }
  if (onEvent) onEvent(event, state);
}

void Animation::Sample() {
  SceneTarget target(*gameObject());
  playback_.Sample(target);
}

void Animation::SampleClip(const AnimationClip& clip, GameObject& go, float time) {
  SceneTarget target(go);
  AnimationPlayback::SampleClip(clip, time, target);
}

}  // namespace engine
