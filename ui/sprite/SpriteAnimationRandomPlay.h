#pragma once
// SpriteAnimationRandomPlay: replays a sprite animation with a random pause
// in [delayRangeMin, delayRangeMax] after each pass, optionally hiding the
// animation's object between runs (`disableOnEnd`). The first run comes
// after `startDelay`, or at once.

#include "framework/time/TaskManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "ui/sprite/SpriteAnimation.h"

namespace Korvi {

class SpriteAnimationRandomPlay : public engine::Behaviour {
 public:
  engine::Ref<SpriteAnimation> anim;  // weak
  float startDelay = 0;
  float delayRangeMin = 2, delayRangeMax = 5;
  bool disableOnEnd = false;
  Task delayCall;

  SpriteAnimation* spriteAnimation() const { return anim.get(); }
  engine::SpriteRenderer* target() const { return anim ? anim->target() : nullptr; }

  /// Cancels a pending run and runs at once.
  void Play();

  /// At the first frame, so that the animation has been prepared by then.
  void Start() override;
  void OnDestroy() override;

 private:
  void Run();
  void RunAfter(float seconds);
  void OnAnimationComplete();

  int completeHandler_ = 0;
};

}  // namespace Korvi
