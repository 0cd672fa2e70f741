#pragma once
// The state machine an Animator runs: layers of states, each state a clip
// with a speed (looping when its clip loops), transitions between states on
// parameters or at an exit time, and the parameters themselves. Authored as
// JSON:
//   {"name": "Badge", "parameters": [{"name": "open", "type": "Bool"}],
//    "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
//      {"name": "Idle", "clip": "Anim/BadgeIdle", "speed": 1},
//      {"name": "Pop", "clip": "Anim/BadgePop", "transitions": [
//        {"to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.1}]}]}]}
// A transition's conditions: [{"parameter": "open", "mode": "If"}] with the
// modes If, IfNot, Greater, Less, Equals, NotEqual and a "threshold"; a
// trigger is consumed by the transition it fires.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  int nameHash = 0;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  std::string to;
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source state
  float duration = 0;  // seconds of cross-fade
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float speed = 1;
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorControllerLayer {
  std::string name;
  std::string defaultState;
  std::vector<AnimatorState> states;
  const AnimatorState* FindState(const std::string& name) const;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;

  /// Reads the JSON form above; clips load by resource path. Throws
  /// std::invalid_argument for what it cannot read (a missing clip included).
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json);
  /// The controller at "<Resources>/<resourcePath>.json"; null (logged) when it cannot load.
  static std::shared_ptr<AnimatorController> Load(const std::string& resourcePath);

  /// Every state's clip, layer by layer, in state order.
  std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
};

}  // namespace engine
