#pragma once
// UISpriteAnimationEx: switches the name of a sprite through a list of frames,
// each lasting 1 / fps seconds or, with useFrameDuration, its own duration;
// both are divided by `speed`. Runs on the engine's scaled time. The frames
// are set in the scene or rebuilt from the atlas sprites whose names start
// with `framePrefix` (in byte order of the names).
//
// `hasSprite` and `hasAnimation` are worked out once, when the component is
// first activated, from the frames present then; frames rebuilt later play
// only if those flags allowed it.

#include <string>
#include <vector>

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UISprite.h"

namespace Korvi {

struct UISpriteAnimationInfo {
  std::string frame;
  float duration = 0;
};

class UISpriteAnimationEx : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::UISprite> sprTarget;  // weak
  bool useSnap = true;
  int fps = 30;
  bool useFrameDuration = false;
  float speed = 1;
  bool useLoop = true;
  bool playOnAwake = true;
  std::string framePrefix;
  std::vector<UISpriteAnimationInfo> frames;
  Event<> onComplete;

  bool hasSprite = false;
  bool hasAnimation = false;
  float frameTime = 0;
  float deltaTime = 0;
  int idx = 0;

  int totalFrames() const { return static_cast<int>(frames.size()); }
  int framesPerSecond() const { return fps; }
  void SetFramesPerSecond(int value);
  float animationSpeed() const { return speed; }
  void SetAnimationSpeed(float value);
  const std::string& namePrefix() const { return framePrefix; }
  /// A different prefix rebuilds the frames (0.1 seconds each) and plays from the first.
  void SetNamePrefix(const std::string& value);
  bool loop() const { return useLoop; }
  void SetLoop(bool value) { useLoop = value; }
  bool ready() const { return ready_; }
  bool isPlaying() const { return isPlaying_; }

  void Play();
  /// Shows frame 0 (when there is one) and plays from it.
  void Reset();
  void Stop() { isPlaying_ = false; }
  void Pause() { isPlaying_ = false; }
  void Resume() { isPlaying_ = true; }
  /// Shows `frame` without pixel snap and stops there.
  void GotoAndStop(int frame);
  void Show();
  void Hide();
  /// Replaces the frames by the target atlas's sprites with the prefix, each lasting `defaultDuration`.
  void RebuildFrames(float defaultDuration);

  void Awake() override;
  void Update() override;

 private:
  void ShowFrame(int index, bool snap);
  bool ready_ = false;
  bool isPlaying_ = false;
};

}  // namespace Korvi
