#pragma once
// AnimationEndListener: sits next to a legacy animation component, plays a
// clip by name (or the default clip) and reports when it reaches its end.
//
// The end is an "OnEnd" clip event planted at the clip's length. When it
// fires, the stored end callback runs once, then `onEndAction` is applied.
// The listener plants on a copy of the clip of its own (see OwnClips.h), so
// two listeners playing one shared clip each keep their own end event, and
// one's Stop never erases the other's. An animation on another object has
// its clip events forwarded here (AnimationEventForwarder.h).
//
// A start without a callback keeps the callback stored by an earlier start:
// that one then runs at this clip's end. A start or Resume cancels a pending
// delayed start; Stop cancels everything and runs neither the callback nor
// the end action.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/time/TaskManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "ui/anim/OwnClips.h"

namespace Korvi {

enum class ActionPreset { None = 0, Deactivate = 1, Destroy = 2 };

class AnimationEndListener : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::Animation> anim;  // weak; set in the scene, usually next to this listener
  /// Used by Stop and SetSpeed without a name; nothing sets it.
  std::shared_ptr<engine::AnimationClip> clip;
  ActionPreset onEndAction = ActionPreset::None;

  std::string lastPlayedClip;
  Action onEnd;
  bool isCrossFade = false;
  Task delayCall;
  /// The clip names a running sequence has still to play; none outside a sequence.
  std::optional<std::vector<std::string>> sequence;

  engine::Animation* targetAnimation() const { return anim.get(); }
  engine::AnimationClip* targetClip() const { return clip.get(); }
  /// Length in seconds of the animation's default clip (0 without one).
  float duration() const;
  /// The animation exists and plays, and this object is active itself.
  bool isPlaying() const;

  void Play(Action onEnd = nullptr);
  void Play(const std::string& name, Action onEnd);
  void Play(Action onEnd, float speed);
  void Play(const std::string& name, Action onEnd, float speed);
  /// Starts after `delay` seconds of scaled game time; at once when delay <= 0.
  void Play(float delay, Action onEnd, float speed);
  void Play(float delay, const std::string& name, Action onEnd, float speed);

  /// As Play, but the clip is cross-faded in over 0.3 s.
  void Cross(Action onEnd = nullptr);
  void Cross(const std::string& name, Action onEnd);
  void Cross(Action onEnd, float speed);
  void Cross(const std::string& name, Action onEnd, float speed);
  void Cross(float delay, Action onEnd, float speed);
  void Cross(float delay, const std::string& name, Action onEnd, float speed);

  /// Plays the names one after another (the delay only before the first),
  /// each at `speed`, then calls onEnd once; an empty list calls it at once.
  void PlaySequence(const std::vector<std::string>& names, Action onEnd, float speed);
  void PlaySequence(float delay, const std::vector<std::string>& names, Action onEnd, float speed);

  /// Starts the clip again at a normalised time (0 start, 1 end), the way
  /// the last start was made (cross-fade or play).
  void Resume(float progress, Action onEnd, float speed);
  void Resume(float progress, const std::string& name, Action onEnd, float speed);

  /// Cancels the delayed start and the sequence and drops the callback;
  /// forceEnd poses the default clip's end, else the animation just stops.
  void Stop(bool forceEnd);

  /// The end event; only the animation calls it.
  void OnEnd();

  void OnAnimationEvent(const engine::AnimationEvent& event, engine::AnimationState& state) override;
  void OnDestroy() override;

 private:
  std::string DefaultName() const;
  void StartClip(const std::string& name, Action onEnd, std::optional<float> speed, bool cross);
  void StartLater(float delay, const std::string& name, Action onEnd, float speed, bool cross);
  void AddEndEventTo(engine::AnimationState& state, Action onEnd);
  void SequenceStep(bool first, float delay, Action onEnd, float speed);
  void CancelDelay();
  void ActivateSelf();

  OwnClips ownClips_;
};

/// Progress and speed of a listener's clips (AnimationExtension on its animation).
class AnimationEndListenerExtension {
 public:
  static float GetProgress(const AnimationEndListener* listener);
  static float GetProgress(const AnimationEndListener* listener, const std::string& name);
  /// The speed of the state named like the listener's `clip`; nothing without one.
  static void SetSpeed(AnimationEndListener* listener, float speed);
  static void SetSpeed(AnimationEndListener* listener, const std::string& name, float speed);
};

}  // namespace Korvi
