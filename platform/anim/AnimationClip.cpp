/*
 * Builds clips from JSON and hands out shared ones by resource path. Load goes through
 * LoadUnreported, which looks in a process-wide cache, resolves and opens the file, and passes the
 * parsed JSON to FromJson. FromJson throws on the first bad value and LoadUnreported turns that
 * into a log line and null, so callers of Load test for null while direct callers of FromJson must
 * catch. Events enter through AddEvent alone, which keeps them in time order for the playback code
 * that walks them.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>

#include "platform/engine/AssetLookups.h"
#include "platform/engine/JsonNumber.h"
#include "platform/engine/Log.h"
#include "platform/render/AssetPaths.h"

namespace engine {
namespace {

struct PropertyEntry {
  const char* name;
  AnimatedProperty property;
};

// Read in both directions, by ParseProperty and PropertyName. An enumerator without a row here
// cannot be named in JSON and gets an empty string from PropertyName.
constexpr PropertyEntry kProperties[] = {
    {"localPosition.x", AnimatedProperty::LocalPositionX},
    {"localPosition.y", AnimatedProperty::LocalPositionY},
    {"localPosition.z", AnimatedProperty::LocalPositionZ},
    {"localEulerAngles.x", AnimatedProperty::LocalEulerX},
    {"localEulerAngles.y", AnimatedProperty::LocalEulerY},
    {"localEulerAngles.z", AnimatedProperty::LocalEulerZ},
    {"localScale.x", AnimatedProperty::LocalScaleX},
    {"localScale.y", AnimatedProperty::LocalScaleY},
    {"localScale.z", AnimatedProperty::LocalScaleZ},
    {"color.r", AnimatedProperty::ColorR},
    {"color.g", AnimatedProperty::ColorG},
    {"color.b", AnimatedProperty::ColorB},
    {"color.a", AnimatedProperty::ColorA},
    {"alpha", AnimatedProperty::Alpha},
    {"active", AnimatedProperty::Active},
};

// The map holds owning pointers, so a loaded clip stays alive until the program ends, even when
// nothing plays it.
std::map<std::string, std::shared_ptr<AnimationClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<AnimationClip>> cache;
  return cache;
}

float Number(const nlohmann::json& v, const std::string& where) {
  if (auto n = JsonNumber<float>(v)) return *n;
  throw std::invalid_argument(where + " is not a number that fits a float");
}

// `object[key]` checked as Number does, `fallback` when the key is missing.
template <class T>
T NumberOr(const nlohmann::json& object, const char* key, T fallback, const std::string& where) {
  // Only a missing key gives the fallback; one that is present but unreadable throws.
  if (!object.contains(key)) return fallback;
  if (auto n = JsonNumber<T>(object[key])) return *n;
  throw std::invalid_argument(where + " is not a number that fits");
}

}  // namespace

bool AnimationClip::ParseProperty(const std::string& text, AnimatedProperty& property) {
  for (const auto& e : kProperties)
    if (text == e.name) {
      property = e.property;
      return true;
    }
  return false;
}

const char* AnimationClip::PropertyName(AnimatedProperty property) {
  for (const auto& e : kProperties)
    if (e.property == property) return e.name;
  return "";
}

// Clamp is a second spelling of Once. On false `mode` is left untouched, so a caller's default
// survives.
bool AnimationClip::ParseWrapMode(const std::string& text, WrapMode& mode) {
  static const std::map<std::string, WrapMode> modes = {
      {"Default", WrapMode::Default}, {"Once", WrapMode::Once},         {"Clamp", WrapMode::Once},
      {"Loop", WrapMode::Loop},       {"PingPong", WrapMode::PingPong}, {"ClampForever", WrapMode::ClampForever}};
  auto it = modes.find(text);
  if (it == modes.end()) return false;
  mode = it->second;
  return true;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json) {
  if (!json.is_object()) throw std::invalid_argument("an animation clip is a JSON object");
  auto clip = std::make_shared<AnimationClip>();
  clip->name = json.value("name", std::string());
  const std::string who = "clip '" + clip->name + "': ";
  if (json.contains("wrapMode") && !ParseWrapMode(json["wrapMode"].get<std::string>(), clip->wrapMode))
    throw std::invalid_argument(who + "unknown wrap mode " + json["wrapMode"].dump());
  clip->frameRate = NumberOr(json, "frameRate", 60.0f, who + "frame rate");
  float lastKey = 0;
  for (const auto& c : json.value("curves", nlohmann::json::array())) {
    CurveBinding binding;
    binding.path = c.value("path", std::string());
    std::string property = c.value("property", std::string());
    if (!ParseProperty(property, binding.property))
      throw std::invalid_argument(who + "unknown property '" + property + "'");
    // Keys with tangents carry their own shape, so for them the mode is checked but has no effect.
    std::string mode = c.value("interpolation", std::string("linear"));
    AnimationCurve::Interpolation interpolation;
    if (mode == "linear")
      interpolation = AnimationCurve::Interpolation::Linear;
    else if (mode == "smooth")
      interpolation = AnimationCurve::Interpolation::Smooth;
    else if (mode == "constant")
      interpolation = AnimationCurve::Interpolation::Constant;
    else
      throw std::invalid_argument(who + "unknown interpolation '" + mode + "'");
    const auto& keys = c.value("keys", nlohmann::json::array());
    if (keys.empty()) throw std::invalid_argument(who + property + " has no keys");
    // The first key settles the form for the whole curve, so [[0, 0], [1, 1, 0, 0]] is refused at
    // its second key.
    bool withTangents = keys.front().is_array() && keys.front().size() == 4;
    std::vector<Keyframe> frames;
    std::vector<std::pair<float, float>> points;
    for (const auto& k : keys) {
      if (!k.is_array() || (k.size() != 2 && k.size() != 4) || (k.size() == 4) != withTangents)
        throw std::invalid_argument(who + property + ": a key is [time, value] or [time, value, in, out], alike");
      float t = Number(k[0], who + property + " key time"), v = Number(k[1], who + property + " key value");
      if (t < 0) throw std::invalid_argument(who + property + " has a key before time 0");
      // Runs over all curves and needs no key order: curves ending at 0.5 and 1.2 give a default
      // length of 1.2.
      lastKey = std::max(lastKey, t);
      if (withTangents)
        frames.push_back({t, v, Number(k[2], who + "in tangent"), Number(k[3], who + "out tangent")});
      else
        points.emplace_back(t, v);
    }
    binding.curve =
        withTangents ? AnimationCurve(std::move(frames)) : AnimationCurve::FromPoints(points, interpolation);
    clip->curves.push_back(std::move(binding));
  }
  clip->length = json.contains("length") ? Number(json["length"], who + "length") : lastKey;
  if (clip->length < 0) throw std::invalid_argument(who + "negative length");
  for (const auto& e : json.value("events", nlohmann::json::array())) {
    AnimationEvent event;
    event.time = Number(e.value("time", nlohmann::json(0)), who + "event time");
    event.functionName = e.value("function", std::string());
    if (event.functionName.empty()) throw std::invalid_argument(who + "an event needs a function name");
    event.stringParameter = e.value("string", std::string());
    event.floatParameter = NumberOr(e, "float", 0.0f, who + "event float");
    event.intParameter = NumberOr(e, "int", 0, who + "event int");
    // Events may stand in any order in the JSON; AddEvent puts each in its place.
    clip->AddEvent(std::move(event));
  }
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Load(const std::string& resourcePath) {
  std::shared_ptr<AnimationClip> clip = LoadUnreported(resourcePath);
  AssetLookups::Report("AnimationClip", resourcePath, clip != nullptr);
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadUnreported(const std::string& resourcePath) {
  auto& cache = Cache();
  // The key is the path as the caller wrote it, looked up before it is resolved. Failures are not
  // stored, so a later Load tries the file again.
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  auto path = AssetPaths::Resolve(resourcePath);
  if (!path) {
    Log::Warning("[AnimationClip] Load:: refused path outside the resources: " + resourcePath);
    return nullptr;
  }
  const std::string file = *path + ".json";
  std::ifstream in(file);
  if (!in) {
    Log::Warning("[AnimationClip] Load:: no clip at " + file);
    return nullptr;
  }
  // Parse and type errors of the JSON library derive from std::exception like FromJson's own, so
  // one handler takes them all.
  try {
    auto clip = FromJson(nlohmann::json::parse(in));
    // A clip without a name takes the last part of its path: "Anim/Idle" gives "Idle". With no
    // slash, npos + 1 wraps to 0 and the whole path is kept.
    if (clip->name.empty()) clip->name = resourcePath.substr(resourcePath.find_last_of('/') + 1);
    cache[resourcePath] = clip;
    return clip;
  } catch (const std::exception& e) {
    Log::Error("[AnimationClip] Load:: " + file + ": " + e.what());
    return nullptr;
  }
}

void AnimationClip::AddEvent(AnimationEvent event) {
  // upper_bound lands after events of equal time, so those keep the order they were added in: a
  // new 0.5 among 0.2, 0.5 and 0.9 goes just before 0.9.
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(at, std::move(event));
}

// A given `length` of 0.8 with a last key at 1.0 plays for 1.0; a length of 2 with the same keys
// stays 2.
float AnimationClip::playLength() const {
  float last = 0;
  for (const auto& c : curves) last = std::max(last, c.curve.duration());
  return std::max(length, last);
}

}  // namespace engine
