#pragma once
// A minimal state-machine animator: it runs an AnimatorController's layers,
// each with a current state and, during a transition, a next state, samples
// their clips onto this object and its descendants once a frame after every
// Update, and follows the controller's transitions on its parameters.
// Normalised time is the state's time over its clip's length and keeps
// growing past 1 (a state that does not loop holds its last pose there).
// Events of the clips played reach the AnimationEventReceiver components of
// this object after the step's pose is written.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/engine/Behaviour.h"

namespace engine {

struct AnimatorStateInfo {
  int fullPathHash = 0;   // hash of "<layer name>.<state name>"
  int shortNameHash = 0;  // hash of the state name
  float normalizedTime = 0;
  float length = 0;  // seconds of the state's clip
  float speed = 1;
  bool loop = false;
  /// The state answers to this name: its full path or its own name.
  bool IsName(const std::string& name) const;
};

struct AnimatorClipInfo {
  std::shared_ptr<AnimationClip> clip;
  float weight = 1;
};

class Animator : public Behaviour {
 public:
  /// Multiplies every layer's time; 0 freezes the animator.
  float speed = 1;

  /// The engine's name hash (CRC-32 of the UTF-8 text, as a signed int).
  static int StringToHash(const std::string& name);

  const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
  /// Sets the controller; every layer starts again in its default state (its
  /// first state when it names none) and the parameters take their defaults.
  void SetController(std::shared_ptr<AnimatorController> controller);

  int layerCount() const { return static_cast<int>(layers_.size()); }
  std::string GetLayerName(int layer) const;
  /// -1 when no layer has that name.
  int GetLayerIndex(const std::string& name) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  /// The state a transition leads to; an all-zero record outside a transition.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
  std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;

  /// Plays a state (its name or full path) at a normalised time; layer -1
  /// takes the first layer that has it. Without a time, a state already
  /// current goes on and another starts at 0. Ends any transition. An unknown
  /// state is logged and changes nothing.
  void Play(const std::string& stateName, int layer = -1,
            float normalizedTime = -std::numeric_limits<float>::infinity());
  void Play(int stateHash, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
  /// Fades to a state over `seconds`.
  void CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer = -1);
  /// Fades to a state over a share of the current state's length.
  void CrossFade(const std::string& stateName, float normalizedDuration, int layer = -1);

  const std::vector<AnimatorControllerParameter>& parameters() const;
  int parameterCount() const { return static_cast<int>(parameters().size()); }
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  /// One frame's step; the frame hook calls it with the scaled frame time.
  void Step(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playing {
    const AnimatorState* state = nullptr;
    double time = 0;
    bool fresh = true;  // events at its start time are still to fire
  };
  struct Layer {
    Playing current, next;
    bool inTransition = false;
    float transitionLength = 0, transitionElapsed = 0;
  };
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };

  int FindLayerFor(const std::string& stateName, const AnimatorState** found) const;
  AnimatorStateInfo Info(int layer, const Playing& p) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  void BeginTransition(Layer& layer, const AnimatorState* to, float seconds);
  void Advance(Playing& p, float dt, std::vector<std::pair<const AnimatorState*, AnimationEvent>>& events);
  Value* FindValue(const std::string& name, AnimatorControllerParameterType type);
  const Value* FindValue(const std::string& name, AnimatorControllerParameterType type) const;

  std::shared_ptr<AnimatorController> controller_;
  std::vector<Layer> layers_;
  std::vector<Value> values_;  // one per controller parameter
};

}  // namespace engine
