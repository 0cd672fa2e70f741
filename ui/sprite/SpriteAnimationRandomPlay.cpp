/*
 * Hooks into the animation's completion list at Start. Each completion then books the next Run
 * through the one delayCall task, and Run plays the animation again, so the cycle keeps itself
 * going.
 */
#include "ui/sprite/SpriteAnimationRandomPlay.h"

#include "foundation/math/MathUtil.h"
#include "platform/widgets/EventDelegate.h"
#include "ui/anim/ComponentDelay.h"

namespace Korvi {

void SpriteAnimationRandomPlay::Start() {
  SpriteAnimation* a = anim.get();
  if (!a) return;
  completeHandler_ = engine::ui::EventDelegate::Add(
      a->onComplete, engine::ui::WeakCall(this, &SpriteAnimationRandomPlay::OnAnimationComplete));
  if (startDelay > 0) {
    // The object is hidden during the first wait too, and Run shows it again.
    if (disableOnEnd) a->Hide();
    RunAfter(startDelay);
  } else {
    Run();
  }
}

void SpriteAnimationRandomPlay::Run() {
  SpriteAnimation* a = anim.get();
  if (!a) return;
  if (disableOnEnd) a->Show();
  a->Play();
}

void SpriteAnimationRandomPlay::RunAfter(float seconds) {
  // Dropping the earlier task keeps a single run pending, however often a delay is requested.
  CancelTask(delayCall);
  delayCall = DelayCallOn(this, seconds, [](SpriteAnimationRandomPlay& self) { self.Run(); });
}

void SpriteAnimationRandomPlay::Play() {
  CancelTask(delayCall);
  Run();
}

void SpriteAnimationRandomPlay::OnAnimationComplete() {
  SpriteAnimation* a = anim.get();
  if (a && disableOnEnd) a->Hide();
  RunAfter(MathUtil::RandomRangeFloat(delayRangeMin, delayRangeMax));
}

void SpriteAnimationRandomPlay::OnDestroy() {
  CancelTask(delayCall);
  // The animation can outlive this component, so its list must not keep the handler.
  if (SpriteAnimation* a = anim.get()) engine::ui::EventDelegate::Remove(a->onComplete, completeHandler_);
}

}  // namespace Korvi
