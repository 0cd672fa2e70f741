/*
 * Drives a progress bar with a linear tween: `ReadyAct` sets the range that `Act` reads when it
 * starts, so it has to come first, and `SkipAct` jumps to the end.
 */
#include "game/screens/common/GaugeActor.h"

#include <utility>

#include "platform/tween/Tween.h"
#include "platform/widgets/EventDelegate.h"

void GaugeActor::ReadyAct(float from, float to) {
  this->from = from;
  this->to = to;
  Show(from);
}

void GaugeActor::Act(float duration, std::function<void(float)> onUpdate, std::function<void()> onEnd) {
  this->onUpdate = std::move(onUpdate);
  this->onEnd = std::move(onEnd);
  engine::TweenPtr tween =
      engine::Tweens::Float(from, to, duration, engine::ui::WeakCall(this, &GaugeActor::OnUpdateTweenGauge));
  // The game object as target is what lets `SkipAct` find and kill this tween; the link ties the
  // tween's life to the object.
  tween->SetEase(engine::Ease::Linear).SetTarget(gameObject()).SetId("TweenGaugeActor").SetLink(gameObject());
  tween->OnComplete(engine::ui::WeakCall(this, &GaugeActor::OnCompleteTweenGauge));
}

void GaugeActor::SkipAct() {
  engine::TweenManager::Kill(gameObject());
  Show(to);
}

void GaugeActor::OnUpdateTweenGauge(float value) {
  Show(value);
  if (onUpdate) onUpdate(value);
}

void GaugeActor::OnCompleteTweenGauge() {
  Show(to);
  if (onEnd) onEnd();
}

void GaugeActor::Show(float value) {
  if (gauge) gauge->SetValue(value);
}
