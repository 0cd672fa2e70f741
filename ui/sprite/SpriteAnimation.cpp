#include "ui/sprite/SpriteAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "ui/sprite/SpriteObject.h"

namespace Korvi {

float SpriteAnimation::FrameTimeOf(int frame) const {
  if (useFrameDuration && frame >= 0 && frame < totalFrames()) return frames[frame].duration / speed;
  return 1.0f / static_cast<float>(fps) / speed;
}

void SpriteAnimation::Awake() {
  hasSprite = sprTarget && !frames.empty();
  hasAnimation = fps > 0 && sprTarget && frames.size() >= 2;
  frameTime = hasAnimation && useFrameDuration ? FrameTimeOf(0) : 1.0f / static_cast<float>(fps) / speed;
  if (playOnAwake) {
    Reset();
    isPlaying_ = true;
  } else {
    isPlaying_ = false;
  }
  ready_ = true;
}

void SpriteAnimation::ShowFrame(int frame) {
  engine::SpriteRenderer* renderer = sprTarget.get();
  if (renderer && frame >= 0 && frame < totalFrames()) renderer->sprite = frames[frame].frame;
}

void SpriteAnimation::Reset() {
  if (hasSprite) {
    ShowFrame(0);
    if (useFrameDuration) frameTime = FrameTimeOf(0);
  }
  deltaTime = 0;
  idx = 0;
  isPlaying_ = false;
}

void SpriteAnimation::Play() {
  Reset();
  isPlaying_ = true;
}

void SpriteAnimation::GotoAndStop(int frame) {
  if (hasSprite) ShowFrame(frame);
  deltaTime = 0;
  idx = frame;
  isPlaying_ = false;
}

void SpriteAnimation::SetFramesPerSecond(int value) {
  fps = value;
  frameTime = 1.0f / static_cast<float>(value) / speed;
}

void SpriteAnimation::SetAnimationSpeed(float value) {
  speed = value;
  frameTime = FrameTimeOf(idx);
}

void SpriteAnimation::Show() { gameObject()->SetActive(true); }
void SpriteAnimation::Hide() { gameObject()->SetActive(false); }

void SpriteAnimation::Dispose() {
  engine::SpriteRenderer* renderer = sprTarget.get();
  SpriteObject* object = renderer ? renderer->GetComponent<SpriteObject>() : nullptr;
  sprTarget = nullptr;
  onComplete.clear();
  ready_ = false;
  hasAnimation = false;
  // Last: either destroys this component too when the sprite sits on its object.
  if (object)
    object->Dispose();
  else
    engine::Object::DestroyImmediate(gameObject());
}

void SpriteAnimation::Update() {
  if (!hasAnimation || !isPlaying_) return;
  engine::Ref<SpriteAnimation> self(this);  // a completion handler may dispose of it
  deltaTime += engine::Time::deltaTime();
  // Once stopped, a pass does not run on: onComplete comes once per pass.
  while (isPlaying_ && deltaTime > frameTime) {
    deltaTime -= frameTime;
    ++idx;
    if (idx >= totalFrames()) {
      idx = 0;
      isPlaying_ = useLoop;
      engine::ui::EventDelegate::Execute(onComplete);
      if (!self || !hasAnimation) return;
    }
    if (useFrameDuration) frameTime = FrameTimeOf(idx);
    if (isPlaying_) ShowFrame(idx);
    // A frame of no time (or a speed of 0 or less) would never let the loop end.
    if (!(frameTime > 0)) {
      deltaTime = 0;
      break;
    }
  }
}

}  // namespace Korvi
