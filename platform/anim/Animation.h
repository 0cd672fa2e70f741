#pragma once
// The legacy animation component: named clip states played on this object
// and its descendants, stepped once a frame on scaled time after every
// Update. Curves address a descendant by a path of child names relative to
// this object ("" is the object itself). Colour and alpha curves reach the
// object's widget, sprite renderer, particle renderer or panel (see
// AnimatedColor.h); SetColorAccess replaces that for other kinds of targets.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/AnimationPlayback.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace engine {

class GameObject;

/// How colour and alpha curves reach whatever draws an object.
struct AnimatedColorAccess {
  std::function<std::optional<Color>(GameObject&)> getColor;
  std::function<bool(GameObject&, const Color&)> setColor;
};

class Animation : public Behaviour {
 public:
  /// Play the default clip when first enabled (or at the first Start, when
  /// the clip came after the component).
  bool playAutomatically = true;

  /// The default clip; setting it also adds a state of its name.
  std::shared_ptr<AnimationClip> clip() const { return playback_.defaultClip(); }
  void SetClip(std::shared_ptr<AnimationClip> clip) { playback_.SetDefaultClip(std::move(clip)); }
  /// Adds (or re-points) the state `name`; with no name, the clip's own.
  AnimationState* AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name = {});
  /// Loads "Anim/<name>" and adds it; null (logged) when it cannot.
  AnimationState* AddClipResource(const std::string& name);
  void RemoveClip(const std::string& name) { playback_.RemoveClip(name); }
  int GetClipCount() const { return playback_.stateCount(); }
  /// The state of that name, or null.
  AnimationState* GetState(const std::string& name) const { return playback_.GetState(name); }
  AnimationState* operator[](const std::string& name) const { return GetState(name); }
  /// Every state, in the order they were added.
  const std::vector<std::unique_ptr<AnimationState>>& states() const { return playback_.states(); }

  bool Play(PlayMode mode = PlayMode::StopSameLayer) { return playback_.Play(mode); }
  bool Play(const std::string& name, PlayMode mode = PlayMode::StopSameLayer) { return playback_.Play(name, mode); }
  bool CrossFade(const std::string& name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer) {
    return playback_.CrossFade(name, fadeLength, mode);
  }
  void Stop() { playback_.Stop(); }
  void Stop(const std::string& name) { playback_.Stop(name); }
  void Rewind(const std::string& name) { playback_.Rewind(name); }
  bool IsPlaying(const std::string& name) const { return playback_.IsPlaying(name); }
  bool isPlaying() const { return playback_.isPlaying(); }
  /// Poses the object from the states as they stand now.
  void Sample();
  /// Poses `target` (and its descendants) from one clip at `time`, without
  /// any animation component.
  static void SampleClip(const AnimationClip& clip, GameObject& target, float time);

  /// Called with every event after the receivers on the object.
  std::function<void(const AnimationEvent&, AnimationState&)> onEvent;

  /// Replaces how colour curves reach objects; an empty access restores the default.
  static void SetColorAccess(AnimatedColorAccess access);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  /// One frame's step on `seconds` of time; the frame hook calls it.
  void Step(float seconds);

 private:
  void FireEvent(const AnimationEvent& event, AnimationState& state);
  void AutoPlay();

  AnimationPlayback playback_;
  bool autoPlayed_ = false;
};

}  // namespace engine
