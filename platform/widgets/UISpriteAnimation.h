#pragma once
// UISpriteAnimation: plays the sprites of an atlas whose names start with a
// prefix as the frames of an animation on the UISprite of its own object, in
// byte order of their names, at a frame rate in unscaled time (a frame's time
// is capped at one second, so a stall never races through many frames).
// Past the last frame it starts again when looping, else it stops with the
// last frame still shown; subclasses hear the wrap through OnWrap.

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UISprite.h"

namespace engine::ui {

class UISpriteAnimation : public Behaviour {
 public:
  int frames() const { return static_cast<int>(spriteNames_.size()); }
  int framesPerSecond() const { return framerate_; }
  void SetFramesPerSecond(int fps) { framerate_ = fps; }
  const std::string& namePrefix() const { return prefix_; }
  /// A new prefix rebuilds the frames.
  void SetNamePrefix(const std::string& prefix);
  bool loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  bool pixelSnap() const { return snap_; }
  void SetPixelSnap(bool on) { snap_ = on; }
  bool isPlaying() const { return active_; }
  int frameIndex() const { return index_; }
  const std::vector<std::string>& spriteNames() const { return spriteNames_; }
  UISprite* sprite() const { return sprite_.get(); }

  void Play() { active_ = true; }
  void Pause() { active_ = false; }
  /// Back to the first frame, shown at once; playing is left as it is.
  void ResetToBeginning();
  /// Reads the frames from the sprite's atlas: every name with the prefix, in byte order.
  void RebuildSpriteList();

  void Start() override;
  void Update() override;

 protected:
  /// After the index has returned to 0 and playing has become the loop flag,
  /// before the frame is shown.
  virtual void OnWrap() {}

 private:
  void Show(int index);
  Ref<UISprite> sprite_;  // weak
  std::vector<std::string> spriteNames_;
  std::string prefix_;
  int framerate_ = 30;
  bool loop_ = true;
  bool snap_ = true;
  bool active_ = true;
  int index_ = 0;
  float delta_ = 0;
};

}  // namespace engine::ui
