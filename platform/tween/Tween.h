#pragma once
// The tweening library: a tween moves a value from its start to an end over a
// duration along an easing curve, after an optional delay, once or in loops,
// in scaled or unscaled time. Tweens are owned by the TweenManager while they
// play; callers keep a shared handle only to configure or stop one.
//
// A tween's start value is read when its delay has passed (so a tween made
// now and delayed picks up where the value stands then). A tween linked to a
// scene object is killed, without touching the value again, once that object
// is destroyed.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"

namespace engine {

class Object;
class Transform;
class Tween;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType { Restart, Yoyo, Incremental };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  using Callback = std::function<void()>;
  virtual ~Tween() = default;

  // Settings, chained: tween->SetEase(Ease::OutQuad).SetDelay(0.2f).
  Tween& SetEase(Ease ease);
  Tween& SetEase(EaseFunction curve);
  Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
  Tween& SetDelay(float seconds);
  /// Loops: 1 plays once, -1 forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// True: measured in unscaled (real) time, so the time scale does not stretch it.
  Tween& SetUpdate(bool ignoreTimeScale);
  Tween& SetTarget(const void* target);
  Tween& SetId(std::string id);
  /// Kills the tween when `owner` (a scene object) is destroyed.
  template <class T>
  Tween& SetLink(const T* owner) {
    return SetLinkAnchor(owner ? owner->anchor() : nullptr);
  }
  Tween& SetLinkAnchor(std::shared_ptr<detail::Anchor> anchor);
  /// Plays from the end value back to the current one.
  Tween& From();
  Tween& SetAutoKill(bool autoKill);
  Tween& OnStart(Callback cb);
  Tween& OnUpdate(Callback cb);
  Tween& OnStepComplete(Callback cb);
  Tween& OnComplete(Callback cb);
  Tween& OnKill(Callback cb);

  /// Stops the tween; with `complete` it first jumps to its end (running OnComplete).
  void Kill(bool complete = false);
  void Pause() { playing_ = false; }
  void Play() { playing_ = true; }
  /// Back to the start (delay included) and playing.
  void Restart();
  /// Jumps to the end and completes (infinite loops stop at the end of the current loop).
  void Complete();
  /// Moves to a position in seconds (delay excluded, loops included) and applies the value.
  void Goto(float position, bool andPlay = false);

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return playing_ && !killed_ && !complete_; }
  bool IsComplete() const { return complete_; }
  float Duration(bool includeLoops = true) const;
  /// Seconds played, delay excluded.
  float Elapsed() const { return position_; }
  const void* target() const { return target_; }
  const std::string& id() const { return id_; }
  bool ignoreTimeScale() const { return ignoreTimeScale_; }
  float delay() const { return delay_; }

  /// Advances by the frame's scaled or unscaled delta (picked by the tween's setting). Engine code only.
  void Advance(float deltaTime, float unscaledDeltaTime);
  bool linkDead() const { return linked_ && (!link_ || !link_->alive); }
  /// Part of a sequence: the sequence plays it, the manager does not.
  bool nested() const { return nested_; }

 protected:
  Tween() = default;
  /// Writes the value for eased progress e (0..1) of loop `loop`.
  virtual void Apply(float eased, int loop) = 0;
  /// Reads the start value, once, when the delay has passed.
  virtual void Begin() {}
  virtual void SwapStartAndEnd() {}
  float duration_ = 0;
  friend class Sequence;

 private:
  void Render();
  void Finish();
  float Eased(float t) const;

  Ease ease_ = Ease::OutQuad;
  EaseFunction curve_;
  float overshoot_ = 1.70158f, period_ = 0;
  float delay_ = 0, delayElapsed_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool ignoreTimeScale_ = false;
  const void* target_ = nullptr;
  std::string id_;
  std::shared_ptr<detail::Anchor> link_;
  bool linked_ = false;
  bool from_ = false, autoKill_ = true;
  bool nested_ = false;
  bool begun_ = false, playing_ = true, complete_ = false, killed_ = false, startCalled_ = false;
  float position_ = 0;
  Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

/// A tween between two values of T with a getter and a setter.
template <class T>
class ValueTween : public Tween {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {
    duration_ = duration;
  }
  /// The value the tween started from (read when its delay passed).
  T startValue() const { return start_; }
  T endValue() const { return end_; }
  /// Sets a fixed start instead of reading the getter.
  ValueTween& SetStart(T start) {
    start_ = start;
    fixedStart_ = true;
    return *this;
  }

 protected:
  void Begin() override {
    if (!fixedStart_) start_ = getter_ ? getter_() : T{};
  }
  void SwapStartAndEnd() override {
    Begin();
    fixedStart_ = true;
    std::swap(start_, end_);
  }
  void Apply(float e, int loop) override {
    T delta = end_ - start_;
    setter_(start_ + delta * static_cast<float>(loop) + delta * e);
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{}, end_{};
  bool fixedStart_ = false;
};

/// Tweens placed on a timeline and played as one.
class Sequence : public Tween {
 public:
  Sequence& Append(TweenPtr t);
  Sequence& Join(TweenPtr t);
  Sequence& Insert(float at, TweenPtr t);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Callback cb);
  Sequence& InsertCallback(float at, Callback cb);

 protected:
  void Begin() override;
  void Apply(float eased, int loop) override;

 private:
  struct Item {
    float start;
    TweenPtr tween;  // null for a callback
    Callback callback;
    bool fired = false;
  };
  std::vector<Item> items_;
  float lastAppendStart_ = 0;
  float playhead_ = 0;
};

/// Every playing tween, advanced once a frame.
class TweenManager {
 public:
  static void Add(TweenPtr t);
  /// Advances every tween; killed and finished ones are dropped afterwards.
  static void Update(float deltaTime, float unscaledDeltaTime);
  /// Kills every tween of that target (or id); returns how many.
  static int Kill(const void* target, bool complete = false);
  static int KillById(const std::string& id, bool complete = false);
  static void KillAll();
  static bool IsTweening(const void* target);
  static std::vector<TweenPtr> TweensById(const std::string& id);
  static int activeCount();
  /// Kills every tween and hooks Update into the frame (after the behaviours' Update), reading the
  /// engine's scaled and unscaled frame time. Call after the engine starts; calling again replaces the hook.
  static void Install();
};

/// Factories: the tween starts playing in the next Update.
namespace Tweens {
TweenPtr To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
TweenPtr To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
TweenPtr To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
TweenPtr To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
/// A tween of a float that only reports its steps.
TweenPtr Float(float from, float to, float duration, std::function<void(float)> onStep);
/// Runs `callback` after `delay` seconds (unscaled by default, as the time scale must not stretch UI waits).
TweenPtr DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);
std::shared_ptr<Sequence> NewSequence();
/// Moves a transform (its world position, or its local one) to `end`. The tween's target is the
/// transform and it is linked to it: destroying the object kills the tween.
TweenPtr Move(Transform* t, Vector3 end, float duration, bool local = false);
/// Scales a transform (local scale) to `end`; target and link as Move.
TweenPtr Scale(Transform* t, Vector3 end, float duration);
}  // namespace Tweens

}  // namespace engine
