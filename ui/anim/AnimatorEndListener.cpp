/*
 * Checks the animator on each update until the state begun by Play has ended, then stops it and
 * calls back. Play by name sets up what Update watches, and Stop clears it again. The clip event
 * takes another route: OnEnd uses up the callback but leaves the animator running.
 */
#include "ui/anim/AnimatorEndListener.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Korvi {

void AnimatorEndListener::Play(const std::string& name, Action onEnd) {
  this->onEnd = std::move(onEnd);
  // Stop leaves the animator disabled at speed 0, so both are set back before the state is played.
  anim->speed = 1;
  anim->SetEnabled(true);
  anim->Play(name, 0);
  stateName = name;
  infos = anim->GetCurrentAnimatorClipInfo(0);
  isPlaying = true;
}

void AnimatorEndListener::Play(Action onEnd) {
  std::vector<engine::AnimatorClipInfo> current = anim->GetCurrentAnimatorClipInfo(0);
  if (current.empty() || !current.front().clip) {
    engine::Log::Error("[AnimatorEndListener] no clip playing on " + anim->gameObject()->name());
    return;
  }
  Play(current.front().clip->name, std::move(onEnd));
}

void AnimatorEndListener::SetSpeed(float speed) { anim->speed = speed; }

void AnimatorEndListener::Update() {
  if (!isPlaying) return;
  engine::Animator* a = anim.get();
  if (!a) return;
  state = a->GetCurrentAnimatorStateInfo(0);
  // A normalised time of 0.98 waits for another update; 1.03 counts as ended, and the Play below
  // puts the state back at exactly 1.
  if (state.loop || state.normalizedTime < 1) return;
  a->Play(stateName, 0, 1);
  // Taken out first, because Stop clears onEnd.
  Action callback = std::move(onEnd);
  Stop();
  if (callback) callback();
}

void AnimatorEndListener::Stop() {
  stateName.clear();
  infos.clear();
  onEnd = nullptr;
  isPlaying = false;
  if (engine::Animator* a = anim.get()) {
    a->speed = 0;
    a->SetEnabled(false);
  }
}

void AnimatorEndListener::OnAnimationEvent(const engine::AnimationEvent& event, engine::AnimationState&) {
  if (event.functionName == "OnEnd") OnEnd();
}

void AnimatorEndListener::OnEnd() {
  engine::Log::Info("XXXXXXXX  OnEnd  XXXXXXXXX");
  Action callback = std::move(onEnd);
  onEnd = nullptr;
  if (callback) callback();
}

}  // namespace Korvi
