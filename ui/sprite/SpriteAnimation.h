#pragma once
// SpriteAnimation: swaps the sprite of a 2D sprite renderer through a list of
// frames, at `fps` frames a second or for each frame's own duration, looping
// or once, on scaled game time; `speed` divides the frame times. A frame
// advances only when the gathered time is strictly
// past the frame time; a long frame gap advances several frames at once.
// `onComplete` runs each time the last frame has been passed (also when
// looping); a non-looping animation then stops, its last frame still shown
// and its index back at 0.

#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/EventDelegate.h"

namespace Korvi {

struct SpriteAnimationInfo {
  std::shared_ptr<const engine::Sprite> frame;
  /// Seconds, used only with `useFrameDuration`.
  float duration = 0;
};

class SpriteAnimation : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> sprTarget;  // weak
  int fps = 30;
  bool useFrameDuration = false;
  float speed = 1;
  bool useLoop = true;
  bool playOnAwake = true;
  std::vector<SpriteAnimationInfo> frames;
  engine::ui::EventDelegateList onComplete;

  bool hasSprite = false;
  bool hasAnimation = false;
  float frameTime = 0;
  float deltaTime = 0;
  int idx = 0;

  int totalFrames() const { return static_cast<int>(frames.size()); }
  int framesPerSecond() const { return fps; }
  /// Also sets the frame time to 1 / fps / speed, per-frame durations or not,
  /// until the next frame change.
  void SetFramesPerSecond(int value);
  float animationSpeed() const { return speed; }
  void SetAnimationSpeed(float value);
  bool loop() const { return useLoop; }
  void SetLoop(bool value) { useLoop = value; }
  bool ready() const { return ready_; }
  bool isPlaying() const { return isPlaying_; }
  engine::SpriteRenderer* target() const { return sprTarget.get(); }

  /// Frame 0 shown, time and index back to 0, not playing.
  void Reset();
  void Play();
  void Stop() { isPlaying_ = false; }
  void Pause() { isPlaying_ = false; }
  void Resume() { isPlaying_ = true; }
  /// Shows that frame and holds it (the frame time is left as it is).
  void GotoAndStop(int frame);
  void Show();
  void Hide();
  /// Lets go of the renderer and the completion list; destroys the renderer's
  /// sprite object when it has one, else this component's own object at once.
  void Dispose();

  void Awake() override;
  void Update() override;

 private:
  void ShowFrame(int frame);
  /// Frame `frame`'s time: its duration with per-frame durations, else 1 / fps, over the speed.
  float FrameTimeOf(int frame) const;

  bool ready_ = false;
  bool isPlaying_ = false;
};

}  // namespace Korvi
