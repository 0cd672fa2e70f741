/*
 * Restarts a group of tweeners and reports the end of the longest, which Awake picks; Awake must
 * therefore run before Play.
 */
#include "game/screens/common/TweenAct.h"

#include "platform/widgets/EventDelegate.h"

void TweenAct::Awake() {
  tweeners.clear();
  engine::ui::UITweener* longest = nullptr;
  for (engine::ui::UITweener* t : gameObject()->GetComponentsInChildren<engine::ui::UITweener>(true)) {
    tweeners.emplace_back(t);
    if (!longest || t->delay + t->duration > longest->delay + longest->duration) longest = t;
  }
  if (longest) longest->SetOnFinished(engine::ui::WeakCall(this, &TweenAct::OnEndAct));
}

void TweenAct::Play(std::function<void()> end) {
  // Stored before the restart, so a tweener that ends at once finds the new callback. A callback
  // still waiting is replaced without running.
  onEnd = std::move(end);
  for (auto& t : tweeners)
    if (engine::ui::UITweener* tweener = t.get()) {
      tweener->ResetToBeginning();
      tweener->PlayForward();
    }
}

void TweenAct::OnEndAct() {
  if (onEnd) onEnd();
}
