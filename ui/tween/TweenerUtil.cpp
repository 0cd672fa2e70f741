/*
 * Wraps the tween library for time scale and delayed calls, and maps easing curves to integer
 * codes and back. Both conversions share one table whose order is the code, so reordering or
 * inserting entries would change the meaning of codes already stored.
 */
#include "ui/tween/TweenerUtil.h"

#include <array>

#include "platform/engine/Time.h"

namespace Korvi {

using engine::Ease;

namespace {
// Code i is the curve at index i.
constexpr std::array<Ease, 31> kEaseCodes{
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};
}  // namespace

engine::TweenPtr TweenerUtil::TweenTimeScale(float timeScale, float duration) {
  auto t = engine::Tweens::To([] { return engine::Time::timeScale(); }, [](float v) { engine::Time::SetTimeScale(v); },
                              timeScale, duration);
  t->SetUpdate(true);
  return t;
}

engine::TweenPtr TweenerUtil::DelayedCall(float delay, std::function<void()> callback) {
  return engine::Tweens::DelayedCall(delay, std::move(callback), true);
}

// Searches the table for the curve; one that is not listed falls through to 0, the code of Linear,
// so it does not survive a round trip.
int TweenerUtil::ConvertEaseType(Ease ease) {
  for (size_t i = 0; i < kEaseCodes.size(); ++i)
    if (kEaseCodes[i] == ease) return static_cast<int>(i);
  return 0;
}

Ease TweenerUtil::ConvertEaseType(int easeType) {
  // The bounds are tested while the code is still signed, before it becomes an index: 5 gives
  // OutQuad, while -1 and 31 give Linear.
  if (easeType <= 0 || easeType >= static_cast<int>(kEaseCodes.size())) return Ease::Linear;
  return kEaseCodes[static_cast<size_t>(easeType)];
}

}  // namespace Korvi
