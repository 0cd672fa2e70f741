/*
 * Runs the fade around a scene change and calls back once when it ends. The base class only times
 * the fade with a delayed call, while the derived class plays a colour tween whose end calls the
 * same Finish. Both keep a single callback in onFinished, so starting a new fade replaces one
 * still waiting.
 */
#include "ui/navigation/TranstionController.h"

#include <utility>

#include "framework/time/TaskUtil.h"

namespace Korvi {

void TranstionControllerBase::ToggleVisible(bool visible) {
  if (gameObject()->activeSelf() != visible) gameObject()->SetActive(visible);
}

void TranstionControllerBase::Enter(std::function<void()> finished) { FinishAfter(enterDuration, std::move(finished)); }
void TranstionControllerBase::Exit(std::function<void()> finished) { FinishAfter(exitDuration, std::move(finished)); }

void TranstionControllerBase::FinishAfter(float seconds, std::function<void()> finished) {
  onFinished = std::move(finished);
  gameObject()->SetActive(true);
  engine::Ref<TranstionControllerBase> self(this);
  // An older timer would finish the new fade too early. With Enter started at 0 and Exit at 0.8
  // seconds, the first timer would fire at 1.0 instead of the due 1.1.
  if (delay_) delay_.Stop();
  delay_ = TaskUtil::DelayCall(seconds, [self] {
    if (TranstionControllerBase* me = self.get()) me->Finish();
  });
}

void TranstionControllerBase::Finish() {
  // Emptied before the call, so the callback can start another fade without losing its new
  // callback.
  std::function<void()> pending = std::exchange(onFinished, nullptr);
  if (pending) pending();
}

void TranstionController::Awake() {
  sprite = GetComponentInChildren<engine::ui::UISprite>(true);
  if (engine::ui::TweenColor* tween = tweenColor.get()) {
    engine::Ref<TranstionController> self(this);
    tween->SetOnFinished([self] {
      if (TranstionController* me = self.get()) me->Finish();
    });
  }
}

void TranstionController::ToggleVisible(bool visible) {
  TranstionControllerBase::ToggleVisible(visible);
  if (engine::ui::TweenColor* tween = tweenColor.get()) tween->SetEnabled(visible);
}

void TranstionController::Enter(std::function<void()> finished) {
  Fade(engine::Color(0, 0, 0, 1), engine::Color(0, 0, 0, 0), enterDuration, std::move(finished));
}

void TranstionController::Exit(std::function<void()> finished) {
  Fade(engine::Color(0, 0, 0, 0), engine::Color(0, 0, 0, 1), exitDuration, std::move(finished));
}

void TranstionController::Fade(engine::Color from, engine::Color to, float duration, std::function<void()> finished) {
  onFinished = std::move(finished);
  gameObject()->SetActive(true);
  engine::ui::TweenColor* tween = tweenColor.get();
  // Without a tween the caller still gets its callback, at once.
  if (!tween) return Finish();
  tween->from = from;
  tween->to = to;
  tween->duration = duration;
  // A fade that was cut short starts over from its beginning.
  tween->SetTweenFactor(0);
  tween->Play(true);
  // Puts the start colour on the sprite now instead of at the tween's next update.
  tween->Sample(0, false);
}

}  // namespace Korvi
