/*
 * Turns elapsed time into steps through a sorted list of sprite names and hands each name to the
 * UISprite. The list is a snapshot taken at Start and when the prefix changes; after a change of
 * atlas, RebuildSpriteList has to be called.
 */
#include "platform/widgets/UISpriteAnimation.h"

#include <algorithm>

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"

namespace engine::ui {

void UISpriteAnimation::SetNamePrefix(const std::string& prefix) {
  if (prefix_ == prefix) return;
  prefix_ = prefix;
  RebuildSpriteList();
}

void UISpriteAnimation::Start() { RebuildSpriteList(); }

void UISpriteAnimation::RebuildSpriteList() {
  if (!sprite_) sprite_ = GetComponent<UISprite>();
  spriteNames_.clear();
  if (!sprite_ || !sprite_->atlas()) return;
  for (const std::string& name : sprite_->atlas()->GetSpriteNames())
    if (prefix_.empty() || name.starts_with(prefix_)) spriteNames_.push_back(name);
  std::sort(spriteNames_.begin(), spriteNames_.end());
}

void UISpriteAnimation::ResetToBeginning() {
  index_ = 0;
  delta_ = 0;
  if (!spriteNames_.empty()) Show(0);
}

// The index must lie inside the list; both callers check that first.
void UISpriteAnimation::Show(int index) {
  if (!sprite_) return;
  sprite_->SetSpriteName(spriteNames_[index]);
  if (snap_) sprite_->MakePixelPerfect();
}

void UISpriteAnimation::Update() {
  if (!active_ || spriteNames_.size() <= 1 || !Application::isPlaying() || framerate_ <= 0) return;
  delta_ += std::min(1.0f, Time::unscaledDeltaTime());
  const float rate = 1.0f / framerate_;
  // The remainder carries over: at 10 frames a second, 0.25 s gives two steps and leaves 0.05 s.
  while (rate < delta_) {
    delta_ = rate > 0 ? delta_ - rate : 0;
    if (++index_ >= frames()) {
      index_ = 0;
      active_ = loop_;
      OnWrap();
    }
    // Checked again because OnWrap may have paused playing or rebuilt the list.
    if (active_ && index_ < frames()) Show(index_);
  }
}

}  // namespace engine::ui
