#pragma once
// UITweener: the toolkit's tween component. It runs a factor from 0 to 1 over
// `duration` seconds after `delay`, in the styles once, loop and ping-pong,
// eases it (method, then the curve) and hands it to OnUpdate. Playing forward
// or backward resumes from where the factor stands. A tween played once runs
// its finished list when it reaches its end (1 forward, 0 backward) and
// disables itself; SetOnFinished replaces the list, AddOnFinished appends.

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/EventDelegate.h"

namespace engine::ui {

class UITweener : public Behaviour {
 public:
  enum class Method { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
  enum class Style { Once, Loop, PingPong };

  Method method = Method::Linear;
  Style style = Style::Once;
  /// Applied after the method; identity by default.
  std::function<float(float)> animationCurve;
  bool ignoreTimeScale = true;
  float delay = 0;
  float duration = 1;
  int tweenGroup = 0;
  EventDelegateList onFinished;

  /// The tweener whose finished list runs now.
  static UITweener* current;

  float tweenFactor() const { return factor_; }
  void SetTweenFactor(float f) { factor_ = std::clamp(f, 0.0f, 1.0f); }
  /// Factor change per second: 1 / duration, negative while playing backward.
  float amountPerDelta() const;
  /// 1 forward, -1 backward.
  int direction() const { return amountPerDelta() < 0 ? -1 : 1; }

  void SetOnFinished(EventDelegate::Callback cb) { EventDelegate::Set(onFinished, std::move(cb)); }
  int AddOnFinished(EventDelegate::Callback cb) { return EventDelegate::Add(onFinished, std::move(cb)); }
  void RemoveOnFinished(int id) { EventDelegate::Remove(onFinished, id); }

  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  void Toggle();
  /// Back to the start of the current direction (factor 0 forward, 1 backward), sampled, delay pending again.
  void ResetToBeginning();
  /// Applies the eased factor.
  void Sample(float factor, bool isFinished);

  virtual void SetStartToCurrentValue() {}
  virtual void SetEndToCurrentValue() {}

  /// Restarts the tween of type T on `go` (adding one when there is none): once, from factor 0,
  /// with the duration and delay, linear, its finished list cleared, enabled.
  template <class T>
  static T* Begin(GameObject* go, float duration, float delay = 0) {
    T* t = go->GetComponent<T>();
    if (!t) t = go->AddComponent<T>();
    t->PrepareRestart(duration, delay);
    return t;
  }

  /// A restart with no time to run: samples the end at once and disables the tween.
  template <class T>
  static T* FinishIfInstant(T* t, float duration) {
    if (duration <= 0) {
      t->Sample(1, true);
      t->SetEnabled(false);
    }
    return t;
  }

  void Update() override;
  void OnEnable() override { started_ = false; }

 protected:
  virtual void OnUpdate(float factor, bool isFinished) = 0;
  /// Advances the tween by dt seconds (tests and IncrCount-style callers).
  void Advance(float dt);
  void PrepareRestart(float duration, float delay);

 private:
  float Ease(float f) const;
  float factor_ = 0;
  float sign_ = 1;
  bool started_ = false;
  float delayLeft_ = 0;
};

}  // namespace engine::ui
