#pragma once
// Plays a group of tweeners (those on its object and below) from their
// beginning and reports when the longest of them ends: the one with the
// greatest delay plus duration, the first of them on ties (so the first one
// when all are instant).

#include <functional>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UITweener.h"

class TweenAct : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::ui::UITweener>> tweeners;  // weak
  std::function<void()> onEnd;

  /// Collects the tweeners and hooks the end of the longest.
  void Awake() override;
  /// Keeps `end`, then restarts every tweener forward.
  void Play(std::function<void()> end);
  void OnEndAct();
};
