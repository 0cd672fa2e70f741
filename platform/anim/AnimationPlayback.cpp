/*
 * Plays, fades and blends named clip states. Play, CrossFade and Stop only set fields on states,
 * and Step or Sample later turns those into a pose. Step gathers crossed events while it moves the
 * times, but holds them back until the pose is written and ended states are stopped. The unwrapped
 * state time is the common ground: LocalTime folds it for sampling and EventsCrossed cuts it into
 * passes for events, so the two must agree on the wrap modes.
 */
#include "platform/anim/AnimationPlayback.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A clip that loops with a tiny length could cross thousands of cycles in
// one long frame; nobody can tell more than a few of those apart.
constexpr int kMaxCyclesPerStep = 64;

bool InRange(float t, double lo, double hi, bool includeLo, bool includeHi) {
  return (includeLo ? t >= lo : t > lo) && (includeHi ? t <= hi : t < hi);
}

// Appends the clip's events met while the clip-local time moves from `from`
// to `to` inside one pass (no wrap), in the order they are met.
void EventsInPass(const AnimationClip& clip, double from, double to, bool includeStart,
                  std::vector<AnimationEvent>& out) {
  const auto& events = clip.events();
  if (to >= from) {
    for (const AnimationEvent& e : events)
      if (InRange(e.time, from, to, includeStart, true)) out.push_back(e);
  } else {
    // Moving backward, `from` is the upper end, so includeStart applies to hi and later events
    // come first.
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if (InRange(it->time, to, from, true, includeStart)) out.push_back(*it);
  }
}

// Running weighted sum for one property of one path. `path` points into the clip's own curve, so a
// Blend must not outlive the clip.
struct Blend {
  const std::string* path;
  AnimatedProperty property;
  float weight;
  float sum;
};

}  // namespace

AnimationState* AnimationPlayback::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
  if (AnimationState* existing = GetState(name)) {
    existing->clip = std::move(clip);
    return existing;
  }
  auto state = std::make_unique<AnimationState>();
  state->name = name;
  state->clip = std::move(clip);
  // States are held by unique_ptr, so pointers handed out stay valid when the vector grows, until
  // RemoveClip.
  states_.push_back(std::move(state));
  return states_.back().get();
}

void AnimationPlayback::RemoveClip(const std::string& name) {
  std::erase_if(states_, [&](const auto& s) { return s->name == name; });
}

AnimationState* AnimationPlayback::GetState(const std::string& name) const {
  for (const auto& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}

void AnimationPlayback::SetDefaultClip(std::shared_ptr<AnimationClip> clip) {
  defaultClip_ = clip;
  if (clip && !GetState(clip->name)) AddClip(clip, clip->name);
}

// Speed, layer and wrap mode survive a stop. fadeTarget_ may stay stale because it is read only
// while fadeRate_ is above 0.
void AnimationPlayback::StopState(AnimationState& s) {
  s.enabled = false;
  s.time = 0;
  s.weight = 0;
  s.fadeRate_ = 0;
  s.stopWhenFaded_ = false;
  s.fresh_ = false;
  s.reachedEnd_ = false;
}

bool AnimationPlayback::Play(const std::string& name, PlayMode mode) {
  AnimationState* target = GetState(name);
  if (!target || !target->clip) return false;
  for (const auto& s : states_)
    if (s.get() != target && (mode == PlayMode::StopAll || s->layer == target->layer)) StopState(*s);
  // Time is not touched, so a stopped state starts at 0 or wherever the caller has set it.
  // Replaying a running state must not fire the events at its present time again.
  if (!target->enabled) target->fresh_ = true;
  target->enabled = true;
  target->weight = 1;
  target->fadeRate_ = 0;
  target->stopWhenFaded_ = false;
  target->reachedEnd_ = false;
  return true;
}

bool AnimationPlayback::CrossFade(const std::string& name, float fadeLength, PlayMode mode) {
  if (fadeLength <= 0) return Play(name, mode);
  AnimationState* target = GetState(name);
  if (!target || !target->clip) return false;
  for (const auto& s : states_) {
    if (s.get() == target || !(mode == PlayMode::StopAll || s->layer == target->layer)) continue;
    if (!s->enabled) continue;
    s->fadeTarget_ = 0;
    // The rate follows the present weight, so that fading states are out after fadeLength whatever
    // they start from: weight 0.5 over 0.25 s falls by 2 per second.
    s->fadeRate_ = s->weight / fadeLength;
    s->stopWhenFaded_ = true;
    if (s->fadeRate_ <= 0) StopState(*s);
  }
  if (!target->enabled) {
    target->fresh_ = true;
    target->weight = 0;
  }
  target->enabled = true;
  target->reachedEnd_ = false;
  target->stopWhenFaded_ = false;
  target->fadeTarget_ = 1;
  // A state that was fading out turns round from the weight it has: 0.4 over 0.3 s rises by 2 per
  // second.
  target->fadeRate_ = std::max(0.0f, 1 - target->weight) / fadeLength;
  return true;
}

void AnimationPlayback::Stop() {
  for (const auto& s : states_) StopState(*s);
}

void AnimationPlayback::Stop(const std::string& name) {
  if (AnimationState* s = GetState(name)) StopState(*s);
}

void AnimationPlayback::Rewind(const std::string& name) {
  if (AnimationState* s = GetState(name)) s->time = 0;
}

bool AnimationPlayback::IsPlaying(const std::string& name) const {
  AnimationState* s = GetState(name);
  return s && s->enabled;
}

bool AnimationPlayback::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

float AnimationPlayback::LocalTime(const AnimationState& s) {
  const float length = s.length();
  if (length <= 0) return 0;
  switch (s.effectiveWrapMode()) {
    case WrapMode::Loop: {
      double t = std::fmod(s.time, static_cast<double>(length));
      // fmod keeps the sign, so reverse play needs the shift: length 2 and time -0.5 give 1.5.
      return static_cast<float>(t < 0 ? t + length : t);
    }
    case WrapMode::PingPong: {
      double period = 2.0 * length;
      double t = std::fmod(s.time, period);
      if (t < 0) t += period;
      return static_cast<float>(t <= length ? t : period - t);
    }
    default:
      return static_cast<float>(std::clamp(s.time, 0.0, static_cast<double>(length)));
  }
}

void AnimationPlayback::CollectEvents(AnimationState& s, double from, double to,
                                      std::vector<std::pair<AnimationState*, AnimationEvent>>& out) const {
  std::vector<AnimationEvent> events;
  EventsCrossed(*s.clip, s.effectiveWrapMode(), from, to, s.fresh_, events);
  for (AnimationEvent& e : events) out.emplace_back(&s, std::move(e));
}

void AnimationPlayback::EventsCrossed(const AnimationClip& clip, WrapMode mode, double from, double to, bool fresh,
                                      std::vector<AnimationEvent>& out) {
  if (clip.events().empty()) return;
  const double length = clip.length;
  if (mode == WrapMode::Default) mode = clip.wrapMode == WrapMode::Default ? WrapMode::Once : clip.wrapMode;
  if (length <= 0 || mode == WrapMode::Once || mode == WrapMode::ClampForever) {
    // One pass with both ends clamped: at length 1, from 0.8 to 1.3 covers 0.8 to 1. Once at the
    // end a equals b, and nothing fires again.
    double a = std::clamp(from, 0.0, std::max(0.0, length)), b = std::clamp(to, 0.0, std::max(0.0, length));
    if (a != b || fresh) EventsInPass(clip, a, b, fresh, out);
    return;
  }
  // Loop and ping-pong: the unwrapped time is cut into passes of one length.
  // Pass i covers (i L, (i+1) L]; in ping-pong the odd passes run backwards.
  const bool forward = to >= from;
  auto passOf = [&](double u, bool isStart) {
    // A time exactly on a pass boundary belongs to the pass it ends when
    // moving forward, and to the pass it starts when moving backward.
    double q = u / length;
    // At length 1 a running loop that stands at 1.0 begins in pass 0, which it has finished; pass
    // 1 then counts as newly entered and events at local time 0 fire. A fresh start at 1.0 begins
    // in pass 1 itself.
    if (forward) return isStart && fresh ? static_cast<long>(std::floor(q)) : static_cast<long>(std::ceil(q)) - 1;
    return isStart && fresh ? static_cast<long>(std::ceil(q)) - 1 : static_cast<long>(std::floor(q));
  };
  long first = passOf(from, true),
       last = forward ? static_cast<long>(std::ceil(to / length)) - 1 : static_cast<long>(std::floor(to / length));
  // A fresh start on a boundary without movement puts last before first, and the loop below would
  // then miss its end test and run to the cycle limit.
  if (forward && last < first) last = first;
  if (!forward && last > first) last = first;
  int guard = 0;
  for (long i = first;; i += forward ? 1 : -1) {
    if (++guard > kMaxCyclesPerStep) break;
    double passStart = i * length, passEnd = passStart + length;
    double a = std::clamp(from, passStart, passEnd), b = std::clamp(to, passStart, passEnd);
    bool reversed = mode == WrapMode::PingPong && (i % 2 != 0);
    // In ping-pong at length 1, going from 1.2 to 1.5 lies in pass 1 and becomes 0.8 to 0.5, which
    // EventsInPass walks backward.
    double la = reversed ? passEnd - a : a - passStart, lb = reversed ? passEnd - b : b - passStart;
    // Loops meet their start again at each new pass; ping-pong turns at one
    // instant, which the previous pass has already covered.
    bool includeStart = (i == first) ? fresh : mode == WrapMode::Loop;
    if (a != b || (i == first && fresh)) EventsInPass(clip, la, lb, includeStart, out);
    if (i == last) break;
  }
}

void AnimationPlayback::Step(float seconds, AnimationTarget& target, const EventSink& onEvent) {
  std::vector<std::pair<AnimationState*, AnimationEvent>> crossed;
  for (const auto& sp : states_) {
    AnimationState& s = *sp;
    if (!s.enabled || !s.clip) continue;
    if (s.fadeRate_ > 0) {
      float step = s.fadeRate_ * seconds;
      // fadeRate_ carries no direction; that comes from comparing weight with target. Clamping to
      // the target makes the equality test below exact.
      s.weight = s.weight < s.fadeTarget_ ? std::min(s.fadeTarget_, s.weight + step)
                                          : std::max(s.fadeTarget_, s.weight - step);
      if (s.weight == s.fadeTarget_) s.fadeRate_ = 0;
    }
    double from = s.time;
    s.time += static_cast<double>(seconds) * s.speed;
    if (s.effectiveWrapMode() == WrapMode::Once) {
      const double length = s.length();
      if ((s.speed >= 0 && s.time >= length) || (s.speed < 0 && s.time <= 0)) {
        // Holds the time at the end so the last pose is sampled exactly there. ClampForever does
        // not come here: it stays enabled and LocalTime holds its end.
        s.time = s.speed >= 0 ? length : 0.0;
        s.reachedEnd_ = true;
      }
    }
    CollectEvents(s, from, s.time, crossed);
    s.fresh_ = false;
  }
  // Must precede the stops below, since StopState clears the time and weight that the final pose
  // needs.
  Sample(target);
  for (const auto& sp : states_) {
    AnimationState& s = *sp;
    if (!s.enabled) continue;
    if (s.reachedEnd_ || (s.stopWhenFaded_ && s.weight <= 0)) StopState(s);
  }
  if (!onEvent) return;
  for (auto& [state, event] : crossed) {
    // A handler may have removed a state that had more events to fire.
    if (std::none_of(states_.begin(), states_.end(), [&](const auto& s) { return s.get() == state; })) continue;
    onEvent(event, *state);
  }
}

void AnimationPlayback::Sample(AnimationTarget& target) const {
  int maxLayer = 0;
  for (const auto& s : states_) maxLayer = std::max(maxLayer, s->layer);
  std::vector<Blend> blends;
  // Layers go upward, so a higher layer writes after a lower one where both drive a property.
  for (int layer = 0; layer <= maxLayer; ++layer) {
    blends.clear();
    for (const auto& sp : states_) {
      const AnimationState& s = *sp;
      if (!s.enabled || s.layer != layer || s.weight <= 0 || !s.clip) continue;
      float t = LocalTime(s);
      for (const CurveBinding& c : s.clip->curves) {
        float v = c.curve.Evaluate(t);
        auto it = std::find_if(blends.begin(), blends.end(),
                               [&](const Blend& b) { return b.property == c.property && *b.path == c.path; });
        if (it == blends.end())
          blends.push_back({&c.path, c.property, s.weight, s.weight * v});
        else {
          it->weight += s.weight;
          it->sum += s.weight * v;
        }
      }
    }
    for (const Blend& b : blends) {
      // Weights above 1 are normalised: value 2 at weight 0.5 and value 8 at weight 1 give 9 / 1.5
      // = 6.
      float mixed = b.sum / b.weight;
      if (b.weight < 1) {
        // Weights short of 1 leave part of the pose as it was.
        float base = 0;
        if (!target.Read(*b.path, b.property, base)) continue;
        // Value 8 at weight 0.25 over a base of 4 gives 4 + 4 * 0.25 = 5.
        mixed = base + (mixed - base) * b.weight;
      }
      target.Write(*b.path, b.property, mixed);
    }
  }
}

// `time` goes to the curves unwrapped; a caller that wants looping folds it first.
void AnimationPlayback::SampleClip(const AnimationClip& clip, float time, AnimationTarget& target) {
  for (const CurveBinding& c : clip.curves) target.Write(c.path, c.property, c.curve.Evaluate(time));
}

}  // namespace engine
