/*
 * Turns JSON into the controller data that an Animator reads, and answers simple lookups on it.
 * Load finds and parses the file and hands the result to FromJson, which builds parameters first
 * and then each layer with its states, transitions and conditions. FromJson reports bad data by
 * throwing, while Load turns failures into a log entry and a null result. Absent optional fields
 * get defaults along the way.
 */
#include "platform/anim/AnimatorController.h"

#include <fstream>
#include <map>
#include <stdexcept>

#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/render/AssetPaths.h"

namespace engine {

// With duplicate names the first state wins. The result points into states, so it is valid only
// until that vector changes.
const AnimatorState* AnimatorControllerLayer::FindState(const std::string& stateName) const {
  for (const AnimatorState& s : states)
    if (s.name == stateName) return &s;
  return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json) {
  if (!json.is_object()) throw std::invalid_argument("an animator controller is a JSON object");
  auto controller = std::make_shared<AnimatorController>();
  controller->name = json.value("name", std::string());
  const std::string who = "controller '" + controller->name + "': ";
  static const std::map<std::string, AnimatorControllerParameterType> types = {
      {"Float", AnimatorControllerParameterType::Float},
      {"Int", AnimatorControllerParameterType::Int},
      {"Bool", AnimatorControllerParameterType::Bool},
      {"Trigger", AnimatorControllerParameterType::Trigger}};
  for (const auto& p : json.value("parameters", nlohmann::json::array())) {
    AnimatorControllerParameter param;
    param.name = p.value("name", std::string());
    auto type = types.find(p.value("type", std::string("Float")));
    // A parameter without a type has become a Float by now; an unknown type or an absent name
    // rejects the whole controller.
    if (param.name.empty() || type == types.end()) throw std::invalid_argument(who + "bad parameter " + p.dump());
    param.type = type->second;
    param.nameHash = Animator::StringToHash(param.name);
    // All three defaults are read whatever the type, since Animator keeps a float, an integer and
    // a flag for each parameter.
    param.defaultFloat = p.value("defaultFloat", 0.0f);
    param.defaultInt = p.value("defaultInt", 0);
    param.defaultBool = p.value("defaultBool", false);
    controller->parameters.push_back(param);
  }
  static const std::map<std::string, AnimatorConditionMode> modes = {
      {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
      {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
      {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
  for (const auto& l : json.value("layers", nlohmann::json::array())) {
    AnimatorControllerLayer layer;
    layer.name = l.value("name", std::string("Base Layer"));
    for (const auto& s : l.value("states", nlohmann::json::array())) {
      AnimatorState state;
      state.name = s.value("name", std::string());
      if (state.name.empty()) throw std::invalid_argument(who + "a state needs a name");
      std::string clipPath = s.value("clip", std::string());
      // A state may have no clip and then has length 0, but a path that is given must load, or the
      // whole controller is rejected.
      if (!clipPath.empty()) {
        state.clip = AnimationClip::Load(clipPath);
        if (!state.clip) throw std::invalid_argument(who + "state " + state.name + " names a missing clip " + clipPath);
      }
      state.speed = s.value("speed", 1.0f);
      for (const auto& t : s.value("transitions", nlohmann::json::array())) {
        AnimatorTransition tr;
        tr.to = t.value("to", std::string());
        tr.hasExitTime = t.value("hasExitTime", false);
        tr.exitTime = t.value("exitTime", 1.0f);
        tr.duration = t.value("duration", 0.0f);
        for (const auto& c : t.value("conditions", nlohmann::json::array())) {
          AnimatorCondition cond;
          // The name is not matched against the parameters here; a condition on an unknown one
          // never holds in Animator.
          cond.parameter = c.value("parameter", std::string());
          auto mode = modes.find(c.value("mode", std::string("If")));
          if (mode == modes.end()) throw std::invalid_argument(who + "bad condition " + c.dump());
          cond.mode = mode->second;
          cond.threshold = c.value("threshold", 0.0f);
          tr.conditions.push_back(cond);
        }
        state.transitions.push_back(tr);
      }
      layer.states.push_back(std::move(state));
    }
    // Falls back to the first state's name. A name that matches no state is accepted, because
    // Animator::SetController then starts in the first state.
    layer.defaultState = l.value("defaultState", layer.states.empty() ? std::string() : layer.states.front().name);
    // Checked only when the layer is complete, because a transition may lead to a state listed
    // later. Targets are looked up in the same layer only.
    for (const AnimatorState& s : layer.states)
      for (const AnimatorTransition& t : s.transitions)
        if (!layer.FindState(t.to))
          throw std::invalid_argument(who + "transition from " + s.name + " to a missing state " + t.to);
    controller->layers.push_back(std::move(layer));
  }
  return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& resourcePath) {
  auto path = AssetPaths::Resolve(resourcePath);
  // An unresolved path and a file that does not open both leave a failed stream, so one check
  // covers the two.
  std::ifstream in(path ? *path + ".json" : std::string());
  if (!in) {
    Log::Warning("[AnimatorController] Load:: no controller at " + resourcePath);
    return nullptr;
  }
  // JSON syntax errors and the exceptions from FromJson both derive from std::exception, so either
  // ends in the same log and null.
  try {
    return FromJson(nlohmann::json::parse(in));
  } catch (const std::exception& e) {
    Log::Error("[AnimatorController] Load:: " + resourcePath + ": " + e.what());
    return nullptr;
  }
}

// States without a clip are skipped, and a clip shared by two states appears twice.
std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
  std::vector<std::shared_ptr<AnimationClip>> clips;
  for (const auto& l : layers)
    for (const auto& s : l.states)
      if (s.clip) clips.push_back(s.clip);
  return clips;
}

}  // namespace engine
