#pragma once
// BlockState: one visual state of an ordinary block (resting, held, just
// released). It gathers the active animations of its object and descendants
// when it wakes, and Play plays each of them.

#include <vector>

#include "platform/anim/Animation.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

class BlockState : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Animation>> animList;  // weak

  void Awake() override;
  void Play();
};
