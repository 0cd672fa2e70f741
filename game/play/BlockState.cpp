/*
 * Fixes the list of enabled animations on waking; one enabled later is not in it, and a destroyed
 * one is skipped.
 */
#include "game/play/BlockState.h"

#include "platform/engine/GameObject.h"

void BlockState::Awake() {
  animList.clear();
  for (engine::Animation* anim : gameObject()->GetComponentsInChildren<engine::Animation>())
    if (anim->enabled()) animList.emplace_back(anim);
}

void BlockState::Play() {
  for (auto& anim : animList)
    if (anim) anim->Play();
}
