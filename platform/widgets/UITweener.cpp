/*
 * Each Update spends the delay, then Advance moves the factor and applies the style at its ends,
 * and Sample eases it for OnUpdate. The stored factor is the uneased one and the direction is a
 * separate sign, so a tween can turn round midway without a jump.
 */
#include "platform/widgets/UITweener.h"

#include <cmath>

#include "platform/engine/Math.h"
#include "platform/engine/Time.h"
#include "platform/tween/Ease.h"

namespace engine::ui {

UITweener* UITweener::current = nullptr;

// A duration of 0 or less gives a rate of 1000 per second in place of a division by zero.
float UITweener::amountPerDelta() const { return (duration > 0 ? 1.0f / duration : 1000.0f) * sign_; }

float UITweener::Ease(float f) const {
  f = std::clamp(f, 0.0f, 1.0f);
  switch (method) {
    case Method::EaseIn:
      f = 1 - std::sin(0.5f * Mathf::PI * (1 - f));
      break;
    case Method::EaseOut:
      f = std::sin(0.5f * Mathf::PI * f);
      break;
    case Method::EaseInOut:
      // Slow at both ends: 0.25 becomes about 0.09, while 0.5 stays 0.5.
      f = f - std::sin(2 * Mathf::PI * f) / (2 * Mathf::PI);
      break;
    case Method::BounceIn:
      f = 1 - BounceOut(1 - f);
      break;
    case Method::BounceOut:
      f = BounceOut(f);
      break;
    case Method::Linear:
      break;
  }
  return animationCurve ? animationCurve(f) : f;
}

void UITweener::Sample(float factor, bool isFinished) { OnUpdate(Ease(factor), isFinished); }

void UITweener::Update() {
  float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
  // The delay is read at the first Update after enabling, so one set in between still counts.
  if (!started_) {
    started_ = true;
    delayLeft_ = delay;
  }
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // The overshoot goes to the tween: with 0.01 s of delay left, a 0.03 s frame advances it by
    // 0.02 s.
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  Advance(dt);
}

void UITweener::Advance(float dt) {
  factor_ += amountPerDelta() * dt;
  if (style == Style::Loop) {
    // Keeps the fraction in either direction: 1.2 becomes 0.2, and -0.2 becomes 0.8.
    if (factor_ > 1 || factor_ < 0) factor_ -= std::floor(factor_);
  } else if (style == Style::PingPong) {
    if (factor_ > 1) {
      // Reflects the overshoot: 1.2 becomes 0.8, now running backward.
      factor_ = 1 - (factor_ - std::floor(factor_));
      sign_ = -sign_;
    } else if (factor_ < 0) {
      factor_ = -factor_;
      factor_ -= std::floor(factor_);
      sign_ = -sign_;
    }
  }
  if (style == Style::Once && (duration <= 0 || factor_ >= 1 || factor_ <= 0)) {
    factor_ = std::clamp(factor_, 0.0f, 1.0f);
    Sample(factor_, true);
    // Disabled before the callbacks run, so one that calls Play leaves the tween enabled.
    SetEnabled(false);
    UITweener* previous = current;
    current = this;
    EventDelegate::Execute(onFinished);
    current = previous;
    return;
  }
  Sample(factor_, false);
}

void UITweener::Play(bool forward) {
  sign_ = forward ? 1.0f : -1.0f;
  SetEnabled(true);
  if (duration <= 0 && style == Style::Once && gameObject()->activeInHierarchy()) Advance(0);
}

void UITweener::Toggle() {
  sign_ = factor_ > 0 ? -1.0f : 1.0f;
  SetEnabled(true);
}

void UITweener::ResetToBeginning() {
  started_ = false;
  factor_ = sign_ < 0 ? 1.0f : 0.0f;
  Sample(factor_, false);
}

// Resets what an earlier use may have left behind, but ignoreTimeScale and tweenGroup keep their
// values. Nothing is sampled here.
void UITweener::PrepareRestart(float d, float dl) {
  started_ = false;
  duration = d;
  delay = dl;
  factor_ = 0;
  sign_ = 1;
  style = Style::Once;
  method = Method::Linear;
  animationCurve = nullptr;
  onFinished.clear();
  SetEnabled(true);
}

}  // namespace engine::ui
