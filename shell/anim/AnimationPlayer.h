#pragma once
// AnimationPlayer: a model's legacy animation with named plays, cross-fades,
// pause and resume, and an end action found by polling every frame.
//
// The end is seen in the frame after the animation stops playing: a looping
// clip never ends, so its end action never runs. A new play, cross-fade,
// pause or resume replaces the end action without running the old one, and
// Stop never runs it.

#include <functional>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

class AnimationPlayer : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  engine::Ref<engine::Animation> anim;  // weak; set in the scene or found on this object
  std::string aniName;
  bool isPlaying = false;
  Action onEnd = [] {};

  /// Takes the animation of this object when none is set.
  void Check();

  /// Plays the named clip (the default clip when the name is empty, which
  /// ignores rewind), from time 0 when rewind is set.
  void Play(const std::string& name, bool rewind, Action end);
  void Play(Action end) { Play(std::string(), true, std::move(end)); }
  void Play(bool rewind, Action end) { Play(std::string(), rewind, std::move(end)); }
  void Play(const std::string& name) { Play(name, true, nullptr); }
  void Play(const std::string& name, bool rewind) { Play(name, rewind, nullptr); }
  void Play(const std::string& name, Action end) { Play(name, true, std::move(end)); }
  // Text literals would otherwise pick the (rewind, end) form.
  void Play(const char* name) { Play(std::string(name)); }
  void Play(const char* name, bool rewind) { Play(std::string(name), rewind); }
  void Play(const char* name, Action end) { Play(std::string(name), std::move(end)); }
  void Play(const char* name, bool rewind, Action end) { Play(std::string(name), rewind, std::move(end)); }

  void CrossFade(const std::string& name, float fadeLength, Action end = nullptr);

  void SetWrapMode(const std::string& name, engine::WrapMode wrapMode);
  void SetAniTime(const std::string& name, float time);
  /// Puts the clip last played at its last frame.
  void Skip();
  /// Holds the named clip at its current frame (speed 0); it still counts as playing.
  void Pause(const std::string& name);
  /// Goes on from the held frame at speed 1; `end` runs when it ends.
  void Resume(const std::string& name, Action end);
  /// Stops every clip; the end action does not run.
  void Stop();
  void SetAniSpeed(float speed);
  std::vector<std::string> GetClipNames() const;

  void Awake() override { Check(); }
  void Update() override;

 private:
  /// The named clip's state, or null with an error line naming it.
  engine::AnimationState* State(const std::string& name) const;
  static Action OrNothing(Action a) { return a ? std::move(a) : Action([] {}); }
};
