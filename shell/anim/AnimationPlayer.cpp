/*
 * Plays clips on one animation component and tracks the latest request. Play and CrossFade store
 * the clip name and the end action, then raise isPlaying; Update polls that flag and runs the
 * action once the component has stopped. Pause and Resume are built on Play, so they read the
 * clip's time first and put it back afterwards. Work on a single clip goes through State, which
 * logs a miss and returns null.
 */
#include "shell/anim/AnimationPlayer.h"

#include "platform/anim/AnimationState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void AnimationPlayer::Check() {
  if (!anim) anim = GetComponent<engine::Animation>();
}

engine::AnimationState* AnimationPlayer::State(const std::string& name) const {
  engine::Animation* a = anim.get();
  engine::AnimationState* s = a ? a->GetState(name) : nullptr;
  if (!s) engine::Log::Error("[AnimationPlayer] no clip '" + name + "' on " + gameObject()->name());
  return s;
}

void AnimationPlayer::Play(const std::string& name, bool rewind, Action end) {
  aniName = name;
  onEnd = OrNothing(std::move(end));
  Check();
  if (engine::Animation* a = anim.get()) {
    if (name.empty()) {
      a->Play();
    } else {
      if (rewind)
        if (auto* s = State(name)) s->time = 0;
      a->Play(name);
    }
  } else {
    engine::Log::Error("[AnimationPlayer] no animation on " + gameObject()->name());
  }
  // Set even when no animation was found: the next Update then sees nothing playing and runs the
  // end action, so a caller waiting for it still goes on.
  isPlaying = true;
}

void AnimationPlayer::CrossFade(const std::string& name, float fadeLength, Action end) {
  aniName = name;
  onEnd = OrNothing(std::move(end));
  Check();
  if (engine::Animation* a = anim.get()) a->CrossFade(name, fadeLength);
  isPlaying = true;
}

void AnimationPlayer::SetWrapMode(const std::string& name, engine::WrapMode wrapMode) {
  if (auto* s = State(name)) s->wrapMode = wrapMode;
}

void AnimationPlayer::SetAniTime(const std::string& name, float time) {
  if (auto* s = State(name)) s->time = time;
}

void AnimationPlayer::Skip() {
  if (aniName.empty()) return;
  if (auto* s = State(aniName)) s->time = s->length();
}

void AnimationPlayer::Pause(const std::string& name) {
  auto* s = State(name);
  // Read before Play, which rewinds: a clip paused at 1.5 would otherwise be held at 0.
  const double held = s ? s->time : 0;
  Play(name);
  if (s) {
    s->time = held;
    s->speed = 0;
  }
}

void AnimationPlayer::Resume(const std::string& name, Action end) {
  auto* s = State(name);
  if (s) s->speed = 1;
  const double held = s ? s->time : 0;
  Play(name, true, std::move(end));
  if (s) s->time = held;
}

void AnimationPlayer::Stop() {
  if (engine::Animation* a = anim.get()) a->Stop();
  isPlaying = false;
}

void AnimationPlayer::SetAniSpeed(float speed) {
  if (engine::Animation* a = anim.get())
    for (const auto& s : a->states()) s->speed = speed;
}

std::vector<std::string> AnimationPlayer::GetClipNames() const {
  std::vector<std::string> names;
  if (engine::Animation* a = anim.get())
    for (const auto& s : a->states()) names.push_back(s->name);
  return names;
}

void AnimationPlayer::Update() {
  if (!isPlaying) return;
  engine::Animation* a = anim.get();
  if (a && a->isPlaying()) return;
  // Cleared before the end action runs. An action that starts a new play raises it again, and
  // clearing it afterwards would lose that play's end.
  isPlaying = false;
  // A copy: the end action may start the next play, which replaces onEnd.
  Action end = onEnd;
  end();
}
