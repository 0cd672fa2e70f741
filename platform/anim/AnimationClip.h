#pragma once
// An animation clip: curves bound to properties of an object or of its
// descendants (by a relative path of child names, "" for the object itself),
// and events at given times. Clips are authored as JSON under
// assets/Resources (by convention "Anim/<name>") and shared by every object
// that plays them, events included, as the engine's clip assets are.
//
// JSON form:
//   {"name": "LAniCatClick_Idle", "wrapMode": "Loop", "length": 1.0,
//    "curves": [{"path": "Head", "property": "localPosition.y",
//                "interpolation": "smooth", "keys": [[0, 0], [0.5, 0.04], [1, 0]]}],
//    "events": [{"time": 0.5, "function": "OnStep", "string": "", "float": 0, "int": 0}]}
// A key is [time, value] or [time, value, inTangent, outTangent];
// interpolation is "linear" (default), "smooth" or "constant"; the length is
// the last key's time unless given.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"

namespace engine {

/// The engine's wrap modes, with its numbering. Default defers to the clip's
/// own mode (and, on a clip, means Once).
enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

enum class AnimatedProperty {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalEulerX,
  LocalEulerY,
  LocalEulerZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  Alpha,   // the widget's or renderer's alpha alone
  Active,  // the game object's active flag: on at 0.5 and above
};

struct CurveBinding {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPositionX;
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0;
  int intParameter = 0;
};

class AnimationClip {
 public:
  std::string name;
  float length = 0;
  float frameRate = 60;
  WrapMode wrapMode = WrapMode::Default;
  std::vector<CurveBinding> curves;

  /// Reads the JSON form above. Throws std::invalid_argument with the clip's
  /// name and the fault for anything it cannot read.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json);
  /// The clip at "<Resources>/<resourcePath>.json", cached by path; null
  /// (logged) when it is missing, outside the resources or malformed.
  static std::shared_ptr<AnimationClip> Load(const std::string& resourcePath);

  /// Property names as the JSON form spells them ("localPosition.x", "alpha").
  static bool ParseProperty(const std::string& text, AnimatedProperty& property);
  static const char* PropertyName(AnimatedProperty property);
  static bool ParseWrapMode(const std::string& text, WrapMode& mode);

  const std::vector<AnimationEvent>& events() const { return events_; }
  /// Adds an event, keeping the list ordered by time.
  void AddEvent(AnimationEvent event);
  void ClearEvents() { events_.clear(); }
  /// The length the clip plays for: `length`, at least the last key's time.
  float playLength() const;

 private:
  static std::shared_ptr<AnimationClip> LoadUnreported(const std::string& resourcePath);
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
