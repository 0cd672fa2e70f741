#pragma once
// The clip player behind the animation component, free of any scene: a list
// of named states, play, cross-fade and stop, stepping of time with wrap
// modes and clip events, and blending of every playing state's curves onto a
// target. The component binds the target to its object's transforms and
// renderers; tests and benchmarks drive it directly.
//
// A step: times advance (and fades move), the blended pose is written, clips
// played once that ran out stop (and rewind), and only then do the events
// crossed in this step fire, in time order per state. An event handler may
// therefore play or stop clips freely.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationState.h"

namespace engine {

/// What a clip's curves are written to. Read gives the value a blend mixes
/// with when the playing weights sum to less than 1; false when the object
/// or property does not exist (its curve is then skipped).
class AnimationTarget {
 public:
  virtual ~AnimationTarget() = default;
  virtual bool Read(const std::string& path, AnimatedProperty property, float& value) = 0;
  virtual void Write(const std::string& path, AnimatedProperty property, float value) = 0;
};

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };

class AnimationPlayback {
 public:
  using EventSink = std::function<void(const AnimationEvent&, AnimationState&)>;

  /// Adds a state named `name` for the clip, or points the existing one at it.
  AnimationState* AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
  void RemoveClip(const std::string& name);
  AnimationState* GetState(const std::string& name) const;
  const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }
  int stateCount() const { return static_cast<int>(states_.size()); }

  /// The clip Play() without a name plays; it gets a state of its own name.
  void SetDefaultClip(std::shared_ptr<AnimationClip> clip);
  const std::shared_ptr<AnimationClip>& defaultClip() const { return defaultClip_; }
  /// The default clip's state name, empty without one.
  std::string defaultName() const { return defaultClip_ ? defaultClip_->name : std::string(); }

  /// Plays the state at full weight and stops the others of its layer (or all).
  /// A state already playing goes on from where it is. False for no such state.
  bool Play(const std::string& name, PlayMode mode = PlayMode::StopSameLayer);
  bool Play(PlayMode mode = PlayMode::StopSameLayer) { return Play(defaultName(), mode); }
  /// Fades the state in to full weight over `fadeLength` seconds while the
  /// other playing states of its layer (or all) fade out and then stop.
  bool CrossFade(const std::string& name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
  /// Stops every state (time back to 0, weight 0), or one.
  void Stop();
  void Stop(const std::string& name);
  void Rewind(const std::string& name);
  bool IsPlaying(const std::string& name) const;
  bool isPlaying() const;

  /// Advances every playing state by `seconds`, writes the pose, then fires events.
  void Step(float seconds, AnimationTarget& target, const EventSink& onEvent);
  /// Writes the pose of the states as they stand, without moving time.
  void Sample(AnimationTarget& target) const;
  /// Writes one clip's pose at `time` (no blending, no events).
  static void SampleClip(const AnimationClip& clip, float time, AnimationTarget& target);

  /// The clip's events met while its unwrapped time moves from `from` to
  /// `to` under the wrap mode, in the order they are met. `fresh`: the clip
  /// starts at `from`, so events exactly there count too.
  static void EventsCrossed(const AnimationClip& clip, WrapMode mode, double from, double to, bool fresh,
                            std::vector<AnimationEvent>& out);

  /// The clip-local time a state is sampled at, after its wrap mode.
  static float LocalTime(const AnimationState& state);

 private:
  void StopState(AnimationState& state);
  void CollectEvents(AnimationState& state, double from, double to,
                     std::vector<std::pair<AnimationState*, AnimationEvent>>& out) const;

  std::vector<std::unique_ptr<AnimationState>> states_;
  std::shared_ptr<AnimationClip> defaultClip_;
};

}  // namespace engine
