/*
 * Advances tweens once a frame and turns their elapsed seconds into values. TweenManager::Update
 * calls Advance, which uses up the delay, reads the start value once, moves the position and calls
 * Render; Render finds the loop and eased progress and hands them to the virtual Apply. A Sequence
 * is itself a tween whose Apply moves a playhead and drives its children with Goto, so the manager
 * drops nested tweens from its list. Killing only marks a tween, and the next Update removes it
 * from the list.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  curve_ = nullptr;
  return *this;
}
Tween& Tween::SetEase(EaseFunction curve) {
  ease_ = Ease::INTERNAL_Custom;
  curve_ = std::move(curve);
  return *this;
}
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  SetEase(ease);
  overshoot_ = overshootOrAmplitude;
  period_ = period;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  // Any negative count means endless and 0 is raised to 1, so loops_ is either -1 or at least 1.
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  ignoreTimeScale_ = ignoreTimeScale;
  return *this;
}
Tween& Tween::SetTarget(const void* target) {
  target_ = target;
  return *this;
}
Tween& Tween::SetId(std::string id) {
  id_ = std::move(id);
  return *this;
}
Tween& Tween::SetLinkAnchor(std::shared_ptr<detail::Anchor> anchor) {
  // The flag is kept apart from the anchor so that a null anchor reads as a dead link: such a
  // tween is killed at its next Advance.
  linked_ = true;
  link_ = std::move(anchor);
  return *this;
}
Tween& Tween::From() {
  from_ = true;
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}
Tween& Tween::OnStart(Callback cb) {
  onStart_ = std::move(cb);
  return *this;
}
Tween& Tween::OnUpdate(Callback cb) {
  onUpdate_ = std::move(cb);
  return *this;
}
Tween& Tween::OnStepComplete(Callback cb) {
  onStepComplete_ = std::move(cb);
  return *this;
}
Tween& Tween::OnComplete(Callback cb) {
  onComplete_ = std::move(cb);
  return *this;
}
Tween& Tween::OnKill(Callback cb) {
  onKill_ = std::move(cb);
  return *this;
}

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return duration_;
  if (loops_ < 0) return INFINITY;
  return duration_ * static_cast<float>(loops_);
}

float Tween::Eased(float t) const {
  // A custom ease with an empty function falls through to EvaluateEase, which returns t. Custom
  // curves may return values outside 0 to 1; nothing clamps them here.
  if (ease_ == Ease::INTERNAL_Custom && curve_) return curve_(t);
  if (ease_ == Ease::Unset || ease_ == Ease::Linear) return t;
  return EvaluateEase(ease_, t, overshoot_, period_);
}

void Tween::Render() {
  // The setter may hold a raw pointer to the linked object, so nothing is written once that object
  // is gone.
  if (linkDead()) return;
  int loop = 0;
  float t = 1;
  if (duration_ > 0) {
    loop = static_cast<int>(std::floor(position_ / duration_));
    float local = position_ - static_cast<float>(loop) * duration_;
    // At the very end the division yields one loop too many. With a duration of 1 and 3 loops,
    // position 3 gives loop 3 and local 0, which would show the start again; this turns it into
    // loop 2 at its end.
    if (loops_ > 0 && loop >= loops_) {
      loop = loops_ - 1;
      local = duration_;
    }
    t = local / duration_;
  } else if (loops_ > 0) {
    loop = loops_ - 1;
  }
  // Odd loops of a yoyo run the curve in reverse, so a yoyo of 2 loops comes to rest on its start
  // value.
  bool backward = loopType_ == LoopType::Yoyo && (loop % 2) == 1;
  float e = Eased(backward ? 1 - t : t);
  Apply(e, loopType_ == LoopType::Incremental ? loop : 0);
  if (onUpdate_) onUpdate_();
}

void Tween::Finish() {
  // Marked first, so a callback that calls Complete again returns at once. The last loop's step
  // callback is raised here, since Advance returns before its own check.
  complete_ = true;
  if (onStepComplete_) onStepComplete_();
  if (onComplete_) onComplete_();
  if (autoKill_) Kill();
}

void Tween::Advance(float deltaTime, float unscaledDeltaTime) {
  if (killed_ || complete_ || !playing_) return;
  if (linkDead()) {
    Kill();
    return;
  }
  float d = ignoreTimeScale_ ? unscaledDeltaTime : deltaTime;
  if (delayElapsed_ < delay_) {
    delayElapsed_ += d;
    if (delayElapsed_ < delay_) return;
    // Time beyond the delay is passed on to the movement: with a delay of 0.2, 0.15 already waited
    // and a frame of 0.1, the tween starts 0.05 seconds in.
    d = delayElapsed_ - delay_;
    delayElapsed_ = delay_;
  }
  if (!begun_) {
    begun_ = true;
    Begin();
    // The swap needs the start value, so it comes after Begin and before OnStart and the first
    // Render.
    if (from_) SwapStartAndEnd();
    if (onStart_) onStart_();
    if (killed_) return;
  }
  int loopBefore = duration_ > 0 ? static_cast<int>(position_ / duration_) : 0;
  position_ += d;
  float total = Duration(true);
  // A zero duration gives a total of 0, so a tween played once finishes in the first Advance after
  // its delay. Endless loops give infinity and never get here.
  if (position_ >= total) {
    position_ = total;
    Render();
    if (!killed_) Finish();
    return;
  }
  Render();
  // Compares whole loops before and after the step, so a frame that crosses several loops raises
  // the callback once.
  if (duration_ > 0 && static_cast<int>(position_ / duration_) != loopBefore && onStepComplete_) onStepComplete_();
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete && !complete_) {
    Complete();
    // With auto-kill on, Complete has already killed the tween and run OnKill.
    if (killed_) return;
  }
  // Set before the callback, so a Kill from inside it returns at once and OnKill runs a single
  // time.
  killed_ = true;
  if (onKill_) {
    Callback cb = std::move(onKill_);
    cb();
  }
}

void Tween::Restart() {
  if (killed_) return;
  position_ = 0;
  delayElapsed_ = 0;
  complete_ = false;
  playing_ = true;
  // begun_ stays true: the start value is kept, OnStart does not run again, and the start is shown
  // at once, before the delay is waited out anew.
  if (begun_) Render();
}

void Tween::Complete() {
  if (killed_ || complete_) return;
  // A tween completed before its first step still reads its start value and runs OnStart, so that
  // OnStart comes before OnComplete.
  if (!begun_) {
    begun_ = true;
    Begin();
    if (from_) SwapStartAndEnd();
    if (onStart_) onStart_();
  }
  if (loops_ < 0)
    position_ = duration_ > 0 ? (std::floor(position_ / duration_) + 1) * duration_ : 0;
  else
    position_ = Duration(true);
  Render();
  if (!killed_) Finish();
}

// Of the callbacks, only OnUpdate is raised here, through Render. The tween is left paused unless
// andPlay is set, and a completed one counts as unfinished again.
void Tween::Goto(float position, bool andPlay) {
  if (killed_) return;
  if (!begun_) {
    begun_ = true;
    Begin();
    if (from_) SwapStartAndEnd();
  }
  position_ = std::clamp(position, 0.0f, Duration(true));
  complete_ = false;
  playing_ = andPlay;
  Render();
}

// ---- Sequence ----

Sequence& Sequence::Insert(float at, TweenPtr t) {
  if (!t) return *this;
  t->nested_ = true;
  // The child's delay becomes part of its place on the timeline, as Goto leaves delays out.
  // Inserted at 1 with a delay of 0.5 and a length of 2, it runs from 1.5 to 3.5.
  float start = std::max(0.0f, at) + t->delay();
  items_.push_back({start, t, nullptr});
  duration_ = std::max(duration_, start + t->Duration(true));
  return *this;
}
Sequence& Sequence::Append(TweenPtr t) {
  // Remembered before Insert lengthens the timeline, so that Join lines up with this tween. After
  // appending 1 and then 2 seconds, Join starts at 1 and the next Append at 3.
  lastAppendStart_ = duration_;
  return Insert(duration_, std::move(t));
}
Sequence& Sequence::Join(TweenPtr t) { return Insert(lastAppendStart_, std::move(t)); }
Sequence& Sequence::AppendInterval(float seconds) {
  duration_ += std::max(0.0f, seconds);
  return *this;
}
Sequence& Sequence::AppendCallback(Callback cb) { return InsertCallback(duration_, std::move(cb)); }
Sequence& Sequence::InsertCallback(float at, Callback cb) {
  items_.push_back({std::max(0.0f, at), nullptr, std::move(cb)});
  duration_ = std::max(duration_, at);
  return *this;
}

void Sequence::Begin() {
  playhead_ = 0;
  for (auto& item : items_) item.fired = false;
}

void Sequence::Apply(float eased, int) {
  float head = eased * duration_;
  if (head < playhead_)  // a new loop started
    for (auto& item : items_) item.fired = false;
  playhead_ = head;
  for (auto& item : items_) {
    // Items are visited in the order they were added, not by start time. A child that has ended is
    // skipped from then on, so it does not overwrite what a later child writes to the same value.
    if (head < item.start || item.fired) continue;
    if (!item.tween) {
      item.fired = true;
      if (item.callback) item.callback();
      continue;
    }
    float local = head - item.start;
    float childDuration = item.tween->Duration(true);
    if (local >= childDuration) {
      item.fired = true;
      // The last step lands exactly on the child's end. Goto does not finish a tween, so its
      // OnComplete is called by hand.
      item.tween->Goto(childDuration);
      if (item.tween->onComplete_) item.tween->onComplete_();
    } else {
      // The first Goto also reads the child's start value, so a child picks up from where earlier
      // ones left the value.
      item.tween->Goto(local);
    }
  }
}

// ---- Manager ----

namespace {
std::vector<TweenPtr>& All() {
  static std::vector<TweenPtr> all;
  return all;
}
}  // namespace

void TweenManager::Add(TweenPtr t) {
  if (t) All().push_back(std::move(t));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  auto& all = All();
  const size_t n = all.size();  // tweens made during this update start next frame
  for (size_t i = 0; i < n; ++i) {
    if (all[i]->nested()) continue;
    TweenPtr t = all[i];  // a callback may add tweens and move the vector
    try {
      t->Advance(deltaTime, unscaledDeltaTime);
    } catch (const std::exception& e) {
      Log::Exception(std::string("[Tween] a callback threw: ") + e.what());
      // A tween whose callback throws is stopped, so the same error does not come back every frame
      // and the other tweens still advance.
      t->Kill();
    }
  }
  // Completed tweens with auto-kill off stay in the list, which is what lets Restart play them
  // again.
  all.erase(std::remove_if(all.begin(), all.end(), [](const TweenPtr& t) { return !t->IsActive() || t->nested(); }),
            all.end());
}

int TweenManager::Kill(const void* target, bool complete) {
  int n = 0;
  for (size_t i = 0; i < All().size(); ++i) {
    TweenPtr t = All()[i];
    // A null target matches nothing, so tweens without a target are not killed by accident.
    if (t->IsActive() && t->target() == target && target) {
      t->Kill(complete);
      ++n;
    }
  }
  return n;
}

int TweenManager::KillById(const std::string& id, bool complete) {
  int n = 0;
  for (size_t i = 0; i < All().size(); ++i) {
    TweenPtr t = All()[i];
    if (t->IsActive() && t->id() == id) {
      t->Kill(complete);
      ++n;
    }
  }
  return n;
}

void TweenManager::KillAll() {
  // The list is emptied before any OnKill runs, so a tween added by such a callback goes into the
  // new list and survives.
  auto all = std::move(All());
  All().clear();
  for (auto& t : all) t->Kill();
}

bool TweenManager::IsTweening(const void* target) {
  // A tween still waiting out its delay counts as playing; a paused or completed one does not.
  for (auto& t : All())
    if (t->IsActive() && t->target() == target && t->IsPlaying()) return true;
  return false;
}

std::vector<TweenPtr> TweenManager::TweensById(const std::string& id) {
  std::vector<TweenPtr> out;
  for (auto& t : All())
    if (t->IsActive() && t->id() == id) out.push_back(t);
  return out;
}

int TweenManager::activeCount() {
  int n = 0;
  for (auto& t : All()) n += t->IsActive() && !t->nested();
  return n;
}

void TweenManager::Install() {
  static int hookId = 0;
  KillAll();
  // The old hook must go first, as two hooks would advance each tween twice a frame.
  if (hookId) PlayerLoop::RemoveHook(hookId);
  hookId = PlayerLoop::AddHook(PlayerLoopTiming::Update, [] { Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

// ---- Factories ----

namespace Tweens {
template <class T>
static TweenPtr Make(std::function<T()> g, std::function<void(T)> s, T end, float duration) {
  auto t = std::make_shared<ValueTween<T>>(std::move(g), std::move(s), end, duration);
  TweenManager::Add(t);
  return t;
}
TweenPtr To(std::function<float()> g, std::function<void(float)> s, float end, float d) { return Make(g, s, end, d); }
TweenPtr To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float d) {
  return Make(g, s, end, d);
}
TweenPtr To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float d) {
  return Make(g, s, end, d);
}
TweenPtr To(std::function<Color()> g, std::function<void(Color)> s, Color end, float d) { return Make(g, s, end, d); }

TweenPtr Float(float from, float to, float duration, std::function<void(float)> onStep) {
  auto t = std::make_shared<ValueTween<float>>(nullptr, std::move(onStep), to, duration);
  // There is no getter, so without a fixed start Begin would fall back to a zero value.
  t->SetStart(from);
  t->SetEase(Ease::Linear);
  TweenManager::Add(t);
  return t;
}

TweenPtr DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  // A tween of no length completes as soon as its delay has passed, which makes the call. Killing
  // it earlier cancels the call, and killing it with complete set makes the call at once. The
  // empty setter is needed because Apply calls it.
  auto t = std::make_shared<ValueTween<float>>(
      nullptr, [](float) {}, 0.0f, 0.0f);
  t->SetDelay(delay).SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
  TweenManager::Add(t);
  return t;
}

TweenPtr Move(Transform* t, Vector3 end, float duration, bool local) {
  // Insert ignores a null tween, so the result can go straight into a sequence.
  if (!t) return nullptr;
  TweenPtr tw = local
                    ? To([t] { return t->localPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration)
                    : To([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration);
  // The lambdas hold a raw pointer; the link makes Advance kill the tween before it uses a
  // destroyed transform.
  tw->SetTarget(t).SetLink(t);
  return tw;
}

TweenPtr Scale(Transform* t, Vector3 end, float duration) {
  if (!t) return nullptr;
  TweenPtr tw = To([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration);
  tw->SetTarget(t).SetLink(t);
  return tw;
}

std::shared_ptr<Sequence> NewSequence() {
  auto s = std::make_shared<Sequence>();
  // The sequence's own ease bends its whole timeline. Under the default OutQuad, a 2 second
  // sequence would have its playhead at 1.5 after 1 second.
  s->SetEase(Ease::Linear);
  TweenManager::Add(s);
  return s;
}
}  // namespace Tweens

}  // namespace engine
