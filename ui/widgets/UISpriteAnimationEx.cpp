/*
 * Steps a sprite through named frames by collecting elapsed time in deltaTime and spending it one
 * frameTime at a time. Awake works out the flags that Reset and Update test. The rate setters
 * recompute frameTime, because Update compares against that stored value and does not read fps or
 * speed for it.
 */
#include "ui/widgets/UISpriteAnimationEx.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Korvi {

void UISpriteAnimationEx::Awake() {
  // Set before Reset, which shows nothing while hasSprite is false.
  hasSprite = sprTarget && !frames.empty();
  hasAnimation = fps > 0 && sprTarget && frames.size() >= 2;
  // The 1.0f keeps the division in floating point: 30 fps at speed 2 gives about 0.0167 seconds.
  frameTime = hasAnimation && useFrameDuration ? frames[0].duration / speed : 1.0f / fps / speed;
  if (playOnAwake)
    Reset();
  else
    isPlaying_ = false;
  ready_ = true;
}

void UISpriteAnimationEx::SetFramesPerSecond(int value) {
  fps = value;
  frameTime = 1.0f / fps / speed;
}

void UISpriteAnimationEx::SetAnimationSpeed(float value) {
  speed = value;
  if (useFrameDuration && idx >= 0 && idx < totalFrames())
    frameTime = frames[idx].duration / speed;
  else
    frameTime = 1.0f / fps / speed;
}

void UISpriteAnimationEx::SetNamePrefix(const std::string& value) {
  if (framePrefix == value) return;
  framePrefix = value;
  RebuildFrames(0.1f);
  Reset();
}

void UISpriteAnimationEx::RebuildFrames(float defaultDuration) {
  // Cleared first, so a missing target or atlas leaves an empty list, not the old frames.
  frames.clear();
  if (!sprTarget || !sprTarget->atlas()) return;
  std::vector<std::string> names;
  for (const std::string& name : sprTarget->atlas()->GetSpriteNames())
    if (name.starts_with(framePrefix)) names.push_back(name);
  // Byte order, so the frames play in the same order whatever the player's language.
  std::sort(names.begin(), names.end());
  for (std::string& name : names) frames.push_back({std::move(name), defaultDuration});
}

void UISpriteAnimationEx::Play() { Reset(); }

void UISpriteAnimationEx::Reset() {
  if (hasSprite && !frames.empty()) {
    ShowFrame(0, useSnap);
    if (useFrameDuration) frameTime = frames[0].duration / speed;
  }
  deltaTime = 0;
  idx = 0;
  isPlaying_ = true;
}

// With 5 frames, asking for 9 leaves the picture alone but stores index 4.
void UISpriteAnimationEx::GotoAndStop(int frame) {
  if (hasSprite && frame >= 0 && frame < totalFrames()) ShowFrame(frame, false);
  deltaTime = 0;
  // Kept inside the list, so the next step never reads a frame that is not there.
  idx = std::clamp(frame, 0, std::max(0, totalFrames() - 1));
  isPlaying_ = false;
}

void UISpriteAnimationEx::Show() { gameObject()->SetActive(true); }
void UISpriteAnimationEx::Hide() { gameObject()->SetActive(false); }

void UISpriteAnimationEx::ShowFrame(int index, bool snap) {
  if (!sprTarget) return;
  sprTarget->SetSpriteName(frames[index].frame);
  if (snap) sprTarget->MakePixelPerfect();
}

void UISpriteAnimationEx::Update() {
  if (!hasAnimation || !isPlaying_ || !engine::Application::isPlaying()) return;
  deltaTime += engine::Time::deltaTime();
  // A frame time of 0 or less would never use the time up.
  while (frameTime > 0 && frameTime < deltaTime && !frames.empty()) {
    // The remainder carries over: 0.25 seconds at 0.1 per frame advance two frames and leave about
    // 0.05.
    deltaTime -= frameTime;
    if (++idx >= totalFrames()) {
      idx = 0;
      isPlaying_ = useLoop;
      onComplete.Raise();
      // A handler may have emptied the list, and frames[idx] is read next.
      if (frames.empty()) return;
    }
    if (useFrameDuration) frameTime = frames[idx].duration / speed;
    // A run without loop leaves the last picture on screen though idx is already 0, unless a
    // handler restarted it.
    if (isPlaying_) ShowFrame(idx, useSnap);
  }
}

}  // namespace Korvi
