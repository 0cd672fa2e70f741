#pragma once
// The rule every Begin of the UI toolkit's tweeners shares: a restart with no
// time to run samples its end at once and disables the tween.

namespace Korvi::TweenRestart {

template <class T>
T* FinishIfInstant(T* t, float duration) {
  if (duration <= 0) {
    t->Sample(1, true);
    t->SetEnabled(false);
  }
  return t;
}

}  // namespace Korvi::TweenRestart
