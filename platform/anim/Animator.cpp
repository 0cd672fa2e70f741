/*
 * Runs a controller's state machines and writes the resulting pose onto a game object.
 * SetController builds one runtime layer per controller layer and one value per parameter, both in
 * the controller's order. While the component is enabled, FrameStepper drives Step, which for each
 * layer advances the clocks, ends a fade or looks for a transition to start, and then samples the
 * clips. Play and the CrossFade methods change the same layer records, so their effect shows at
 * the next Step. Clip events wait until every layer's pose is written.
 */
#include "platform/anim/Animator.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/AnimationPlayback.h"
#include "platform/anim/FrameStepper.h"
#include "platform/anim/SceneAnimationTarget.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

// Entry i is the byte i taken through eight steps of the reflected CRC-32 division, so
// StringToHash can handle a whole byte per lookup. For example 128 is shifted down to 1 in seven
// steps, and the eighth turns it into 0xEDB88320.
const std::array<std::uint32_t, 256>& CrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  return table;
}

bool Loops(const AnimatorState* s) {
  return s && s->clip && (s->clip->wrapMode == WrapMode::Loop || s->clip->wrapMode == WrapMode::PingPong);
}

float LengthOf(const AnimatorState* s) { return s && s->clip ? s->clip->length : 0.0f; }

// The clip time a state is sampled at.
float SampleTime(const AnimatorState* s, double time) {
  // A state's clock is not wrapped as it advances, so it is folded into the clip here. With a
  // length of 2, a ping-pong clip at 3 has run back to 1, a looping clip at 5 is sampled at 1, and
  // any other clip at 3 holds at 2.
  float length = LengthOf(s);
  if (length <= 0) return 0;
  if (s->clip->wrapMode == WrapMode::PingPong) return Mathf::PingPong(static_cast<float>(time), length);
  if (Loops(s)) {
    // fmod keeps the sign, so a negative time from a negative speed must be moved up by one
    // length: -0.5 becomes 1.5 for a length of 2.
    double t = std::fmod(time, static_cast<double>(length));
    return static_cast<float>(t < 0 ? t + length : t);
  }
  return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(length)));
}

// Writes a clip over the pose that is already there, by a weight.
class WeightedTarget : public AnimationTarget {
 public:
  WeightedTarget(AnimationTarget& inner, float weight) : inner_(inner), weight_(weight) {}
  bool Read(const std::string& path, AnimatedProperty p, float& v) override { return inner_.Read(path, p, v); }
  // The value read back is what the fade starts from: base 10, value 20 and weight 0.25 give 12.5.
  // At full weight, or when the property cannot be read, the value is written unblended.
  void Write(const std::string& path, AnimatedProperty p, float v) override {
    float base;
    if (weight_ >= 1 || !inner_.Read(path, p, base)) {
      inner_.Write(path, p, v);
      return;
    }
    inner_.Write(path, p, base + (v - base) * weight_);
  }

 private:
  AnimationTarget& inner_;
  float weight_;
};

}  // namespace

// The register starts as all ones and is inverted at the end, as in standard CRC-32. The top bit
// becomes the sign: the text 123456789 gives 0xCBF43926, which is -873187034.
int Animator::StringToHash(const std::string& name) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char ch : name) c = CrcTable()[(c ^ ch) & 0xFF] ^ (c >> 8);
  return static_cast<int>(c ^ 0xFFFFFFFFu);
}

bool AnimatorStateInfo::IsName(const std::string& name) const {
  int h = Animator::StringToHash(name);
  return h == fullPathHash || h == shortNameHash;
}

// The layers keep raw pointers to states inside the controller's vectors, so those vectors must
// not be resized while it is in use. A null controller leaves no layers, which puts every layer
// index out of range.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  layers_.clear();
  values_.clear();
  if (!controller_) return;
  for (const auto& l : controller_->layers) {
    Layer layer;
    layer.current.state = l.FindState(l.defaultState);
    if (!layer.current.state && !l.states.empty()) layer.current.state = &l.states.front();
    layers_.push_back(layer);
  }
  // Kept in the controller's parameter order, because FindValue and ConditionsHold use one index
  // for both lists.
  for (const auto& p : controller_->parameters) values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

std::string Animator::GetLayerName(int layer) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return {};
  return controller_->layers[layer].name;
}

int Animator::GetLayerIndex(const std::string& name) const {
  for (int i = 0; i < layerCount(); ++i)
    if (controller_->layers[i].name == name) return i;
  return -1;
}

AnimatorStateInfo Animator::Info(int layer, const Playing& p) const {
  AnimatorStateInfo info;
  if (!p.state) return info;
  info.shortNameHash = StringToHash(p.state->name);
  info.fullPathHash = StringToHash(GetLayerName(layer) + "." + p.state->name);
  info.length = LengthOf(p.state);
  info.normalizedTime = info.length > 0 ? static_cast<float>(p.time / info.length) : 0.0f;
  info.speed = p.state->speed;
  info.loop = Loops(p.state);
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  return Info(layer, layers_[layer].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount() || !layers_[layer].inTransition) return {};
  return Info(layer, layers_[layer].next);
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[layer].inTransition;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const Layer& l = layers_[layer];
  if (!l.current.state || !l.current.state->clip) return {};
  // The two weights of a fade add up to 1: at 0.1 of 0.4 seconds the current clip reports 0.75 and
  // the next 0.25.
  float w = l.inTransition && l.transitionLength > 0 ? 1 - l.transitionElapsed / l.transitionLength : 1;
  return {{l.current.state->clip, w}};
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const Layer& l = layers_[layer];
  if (!l.inTransition || !l.next.state || !l.next.state->clip) return {};
  float w = l.transitionLength > 0 ? l.transitionElapsed / l.transitionLength : 1;
  return {{l.next.state->clip, w}};
}

int Animator::FindLayerFor(const std::string& stateName, const AnimatorState** found) const {
  if (!controller_) return -1;
  for (int i = 0; i < layerCount(); ++i) {
    const auto& l = controller_->layers[i];
    std::string name = stateName;
    // The prefix is dropped only when it is this layer's own name and a dot, so "Base Layer.Idle"
    // is looked up as "Idle" in that layer.
    if (name.rfind(l.name + ".", 0) == 0) name = name.substr(l.name.size() + 1);
    if (const AnimatorState* s = l.FindState(name)) {
      *found = s;
      return i;
    }
  }
  return -1;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  const AnimatorState* state = nullptr;
  int at = -1;
  if (layer >= 0 && layer < layerCount()) {
    const auto& l = controller_->layers[layer];
    std::string name = stateName.rfind(l.name + ".", 0) == 0 ? stateName.substr(l.name.size() + 1) : stateName;
    state = l.FindState(name);
    at = state ? layer : -1;
  } else if (layer < 0) {
    at = FindLayerFor(stateName, &state);
  }
  if (at < 0 || !state) {
    Log::Warning("[Animator] Play:: no state " + stateName + " on " + gameObject()->name());
    return;
  }
  Layer& l = layers_[at];
  bool same = l.current.state == state;
  l.inTransition = false;
  l.next = {};
  l.current.state = state;
  // An infinite time is the default argument and stands for no time given. A finite one restarts
  // even the current state: 0.5 with a clip of 2 seconds sets the clock to 1.
  if (!std::isinf(normalizedTime)) {
    l.current.time = normalizedTime * LengthOf(state);
    l.current.fresh = true;
  } else if (!same) {
    l.current.time = 0;
    l.current.fresh = true;
  }
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
  if (!controller_) return;
  for (int i = 0; i < layerCount(); ++i) {
    if (layer >= 0 && i != layer) continue;
    const auto& l = controller_->layers[i];
    for (const AnimatorState& s : l.states)
      if (StringToHash(s.name) == stateHash || StringToHash(l.name + "." + s.name) == stateHash) {
        Play(s.name, i, normalizedTime);
        return;
      }
  }
  Log::Warning("[Animator] Play:: no state with hash " + std::to_string(stateHash));
}

// Without a duration the switch is immediate. Otherwise the current state keeps its clock and
// plays on while next starts at 0; a fade already under way loses its target to the new one.
void Animator::BeginTransition(Layer& layer, const AnimatorState* to, float seconds) {
  if (seconds <= 0) {
    layer.current = {to, 0, true};
    layer.inTransition = false;
    return;
  }
  layer.next = {to, 0, true};
  layer.inTransition = true;
  layer.transitionLength = seconds;
  layer.transitionElapsed = 0;
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer) {
  const AnimatorState* state = nullptr;
  int at = layer >= 0 ? layer : FindLayerFor(stateName, &state);
  if (at >= 0 && at < layerCount() && !state) state = controller_->layers[at].FindState(stateName);
  if (at < 0 || at >= layerCount() || !state) {
    Log::Warning("[Animator] CrossFade:: no state " + stateName);
    return;
  }
  BeginTransition(layers_[at], state, seconds);
}

// The share is of the state being left: 0.25 with a current clip of 2 seconds fades for 0.5. A
// current state without length gives 0, an immediate switch.
void Animator::CrossFade(const std::string& stateName, float normalizedDuration, int layer) {
  const AnimatorState* state = nullptr;
  int at = layer >= 0 ? layer : FindLayerFor(stateName, &state);
  float length = at >= 0 && at < layerCount() ? LengthOf(layers_[at].current.state) : 0.0f;
  CrossFadeInFixedTime(stateName, normalizedDuration * length, at);
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
  static const std::vector<AnimatorControllerParameter> none;
  return controller_ ? controller_->parameters : none;
}

Animator::Value* Animator::FindValue(const std::string& name, AnimatorControllerParameterType type) {
  return const_cast<Value*>(static_cast<const Animator*>(this)->FindValue(name, type));
}

// Name and type must both match, so SetBool on a Trigger finds nothing. Setters then do nothing
// and getters return zero or false, without a log.
const Animator::Value* Animator::FindValue(const std::string& name, AnimatorControllerParameterType type) const {
  const auto& params = parameters();
  for (size_t i = 0; i < params.size() && i < values_.size(); ++i)
    if (params[i].name == name && params[i].type == type) return &values_[i];
  return nullptr;
}

void Animator::SetFloat(const std::string& n, float v) {
  if (Value* x = FindValue(n, AnimatorControllerParameterType::Float)) x->f = v;
}
float Animator::GetFloat(const std::string& n) const {
  const Value* x = FindValue(n, AnimatorControllerParameterType::Float);
  return x ? x->f : 0.0f;
}
void Animator::SetInteger(const std::string& n, int v) {
  if (Value* x = FindValue(n, AnimatorControllerParameterType::Int)) x->i = v;
}
int Animator::GetInteger(const std::string& n) const {
  const Value* x = FindValue(n, AnimatorControllerParameterType::Int);
  return x ? x->i : 0;
}
void Animator::SetBool(const std::string& n, bool v) {
  if (Value* x = FindValue(n, AnimatorControllerParameterType::Bool)) x->b = v;
}
bool Animator::GetBool(const std::string& n) const {
  const Value* x = FindValue(n, AnimatorControllerParameterType::Bool);
  return x && x->b;
}
void Animator::SetTrigger(const std::string& n) {
  if (Value* x = FindValue(n, AnimatorControllerParameterType::Trigger)) x->b = true;
}
void Animator::ResetTrigger(const std::string& n) {
  if (Value* x = FindValue(n, AnimatorControllerParameterType::Trigger)) x->b = false;
}

// All conditions must hold, and an empty list does. A parameter the controller lacks fails the
// transition, even for IfNot. Triggers are only read here; Step resets them once the transition is
// taken, so a failed attempt does not spend them.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  const auto& params = parameters();
  for (const AnimatorCondition& c : t.conditions) {
    size_t i = 0;
    while (i < params.size() && params[i].name != c.parameter) ++i;
    if (i == params.size()) return false;
    const Value& v = values_[i];
    // Numeric modes read the float slot for Float and the integer slot for other types; If and
    // IfNot read the flag that Bool and Trigger share.
    float number = params[i].type == AnimatorControllerParameterType::Float ? v.f : static_cast<float>(v.i);
    bool flag = v.b;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = flag;
        break;
      case AnimatorConditionMode::IfNot:
        ok = !flag;
        break;
      case AnimatorConditionMode::Greater:
        ok = number > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = number < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = number == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        ok = number != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// The state must not be null. Its own speed applies on top of the animator's, and the span between
// the old and new time decides which events were crossed. Clearing fresh makes the start time
// count once per entry.
void Animator::Advance(Playing& p, float dt, std::vector<std::pair<const AnimatorState*, AnimationEvent>>& events) {
  double from = p.time;
  p.time += dt * p.state->speed;
  if (p.state->clip) {
    std::vector<AnimationEvent> crossed;
    AnimationPlayback::EventsCrossed(*p.state->clip, p.state->clip->wrapMode, from, p.time, p.fresh, crossed);
    for (AnimationEvent& e : crossed) events.emplace_back(p.state, std::move(e));
  }
  p.fresh = false;
}

void Animator::Step(float seconds) {
  if (!controller_) return;
  const float dt = seconds * speed;
  SceneAnimationTarget target(*gameObject());
  std::vector<std::pair<const AnimatorState*, AnimationEvent>> events;
  for (int li = 0; li < layerCount(); ++li) {
    Layer& l = layers_[li];
    if (!l.current.state) continue;
    Advance(l.current, dt, events);
    if (l.inTransition) {
      Advance(l.next, dt, events);
      l.transitionElapsed += dt;
      if (l.transitionElapsed >= l.transitionLength) {
        // The next state is taken over with its clock and its cleared fresh flag, so it continues
        // where the fade brought it and does not repeat its start events.
        l.current = l.next;
        l.next = {};
        l.inTransition = false;
      }
    } else {
      float length = LengthOf(l.current.state);
      // A state without length counts as finished, so an exit time of 1 or less is met at once.
      // With a clip, 1.5 of 2 seconds gives 0.75, which holds back an exit time of 1.
      float normalized = length > 0 ? static_cast<float>(l.current.time / length) : 1.0f;
      for (const AnimatorTransition& t : l.current.state->transitions) {
        // With neither an exit time nor a condition, a transition is ignored rather than fired at
        // once.
        if (!t.hasExitTime && t.conditions.empty()) continue;
        if (t.hasExitTime && normalized < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        const auto& params = parameters();
        for (const AnimatorCondition& c : t.conditions)
          for (size_t i = 0; i < params.size(); ++i)
            if (params[i].name == c.parameter && params[i].type == AnimatorControllerParameterType::Trigger)
              values_[i].b = false;  // a trigger is spent by the transition it fires
        // Transitions are tried in list order and the first that qualifies wins. With no duration
        // the current state is already the new one, so the sampling below shows its first pose in
        // this step.
        BeginTransition(l, controller_->layers[li].FindState(t.to), t.duration);
        break;
      }
    }
    // The current clip must be written before the next one is blended over it. Layers share the
    // target, so a later layer replaces an earlier one's values.
    if (l.current.state && l.current.state->clip)
      AnimationPlayback::SampleClip(*l.current.state->clip, SampleTime(l.current.state, l.current.time), target);
    if (l.inTransition && l.next.state && l.next.state->clip) {
      WeightedTarget blended(target, l.transitionLength > 0 ? l.transitionElapsed / l.transitionLength : 1.0f);
      AnimationPlayback::SampleClip(*l.next.state->clip, SampleTime(l.next.state, l.next.time), blended);
    }
  }
  if (events.empty()) return;
  Ref<Animator> self(this);  // a handler may destroy the object
  // Gathered before any handler runs, since a handler may change the component list; a component
  // gone by its turn yields null and is passed over.
  std::vector<Ref<Component>> components;
  for (Component* c : gameObject()->GetComponents<Component>()) components.emplace_back(c);
  for (auto& [state, event] : events) {
    AnimationState view;  // what a receiver learns of the state that fired
    view.name = state->name;
    view.clip = state->clip;
    for (const Ref<Component>& c : components) {
      if (!self) return;
      if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c.get())) receiver->OnAnimationEvent(event, view);
    }
  }
}

void Animator::OnEnable() {
  // The callback holds a bare this pointer, so OnDisable has to remove it under the same key.
  FrameStepper::Add(this, [this] { Step(Time::deltaTime()); });
}

void Animator::OnDisable() { FrameStepper::Remove(this); }

}  // namespace engine
