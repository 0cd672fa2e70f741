/*
 * Runs tweeners in turn through their finished callbacks. The sequence hooks one handler to its
 * entries on waking, starts the first on enabling and lets each finish start the next, with
 * currentTweenIndex as the place in the chain. The random player hooks a single tweener likewise
 * and puts a delayed task between plays; style, direction and delayCall carry its state from one
 * finish to the next.
 */
#include "ui/tween/TweenSequence.h"

#include "foundation/math/MathUtil.h"
#include "framework/time/TaskUtil.h"
#include "platform/widgets/EventDelegate.h"

namespace Korvi {

using engine::Ref;
using engine::ui::EventDelegate;
using engine::ui::UITweener;

namespace {
// A finished once-tween stands at its end; playing it again starts it from the beginning.
void PlayFromStart(UITweener* t) {
  t->PlayForward();
  t->ResetToBeginning();
}
}  // namespace

void TweenSequence::Awake() {
  for (auto& t : tweeners) {
    if (!t) continue;
    t->AddOnFinished(engine::ui::WeakCall(this, &TweenSequence::OnEntryFinished));
    t->SetEnabled(false);
  }
}

void TweenSequence::OnEnable() {
  UITweener::OnEnable();
  currentTweenIndex = 0;
  if (!tweeners.empty() && tweeners[0]) PlayFromStart(tweeners[0].get());
}

void TweenSequence::OnDisable() {
  for (auto& t : tweeners)
    if (t) t->SetEnabled(false);
}

// With three entries, successive finishes raise the index to 1 and 2, starting those entries, then
// to 3, which equals the size and ends the chain.
void TweenSequence::OnEntryFinished() {
  ++currentTweenIndex;
  if (currentTweenIndex >= static_cast<int>(tweeners.size())) {
    // This runs inside an entry's own finished callback, so `current` is lent to the sequence for
    // its listeners and then put back.
    UITweener* previous = current;
    current = this;
    EventDelegate::Execute(onFinished);
    current = previous;
    SetEnabled(false);
    return;
  }
  if (auto& next = tweeners[static_cast<size_t>(currentTweenIndex)]) PlayFromStart(next.get());
}

void UITweenRandomPlay::KillDelayCall() {
  if (delayCall) delayCall.Stop();
  delayCall = Task();
}

void UITweenRandomPlay::Awake() {
  if (!tween) return;
  // Read before the tweener is forced to Once below: it must come to a finish after each pass, and
  // OnTweenFinished then acts on the remembered style.
  style = tween->style;
  delay = tween->delay;
  tween->style = UITweener::Style::Once;
  tween->AddOnFinished(engine::ui::WeakCall(this, &UITweenRandomPlay::OnTweenFinished));
  direction = 1;
  tween->PlayForward();
}

void UITweenRandomPlay::OnTweenFinished() {
  if (!tween) return;
  KillDelayCall();
  tween->delay = delay;
  switch (style) {
    case UITweener::Style::Once:
    case UITweener::Style::Loop:
      PlayForwardAfterPause();
      break;
    case UITweener::Style::PingPong:
      if (direction == 1) {
        direction = -1;
        tween->PlayReverse();
      } else {
        direction = 1;
        PlayForwardAfterPause();
      }
      break;
  }
}

void UITweenRandomPlay::PlayForwardAfterPause() {
  // The task outlives nothing it should not: it holds the component weakly and is stopped on destroy.
  Ref<UITweenRandomPlay> self = this;
  delayCall = TaskUtil::DelayCall(MathUtil::RandomRangeFloat(delayRangeMin, delayRangeMax), [self] {
    if (!self || !self->tween) return;
    self->delayCall = Task();
    // After a ping-pong's backward pass the tweener already stands at its start; the other styles
    // stand at the end and need the rewind.
    if (self->style == UITweener::Style::PingPong)
      self->tween->PlayForward();
    else
      PlayFromStart(self->tween.get());
  });
}

}  // namespace Korvi
