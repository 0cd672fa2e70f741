#pragma once
// The new-cat step of the progression chain: the playing cat itself once its
// friendship obtains it, else the cat its level rewards, when not owned yet.

#include <functional>

#include "platform/engine/Behaviour.h"

class PlayerGetChecker : public engine::Behaviour {
 public:
  /// Opens the new-cat reward when one is due; `onEnd` hears the cats shown:
  /// 1 once that popup closes, 0 at once when none is due or it cannot open.
  void OpenPanel_NewPlayer(std::function<void(int)> onEnd);
  /// The reward popup for `playerId`; its close answers `onEnd(1)`. A popup
  /// that cannot open answers 0 at once.
  void OpenPanel_PlayerReward(int playerId, int obtainValue, std::function<void(int)> onEnd);
};
