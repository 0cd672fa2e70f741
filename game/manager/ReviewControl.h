#pragma once
// The store-review gate of the progression chain: after a step that gave a
// reward, while the player has not answered the review, once the rewards
// given reach the review index; each request moves the index five rewards on.

#include <functional>

#include "platform/engine/Behaviour.h"

class ReviewControl : public engine::Behaviour {
 public:
  /// Opens the review popup when the gate passes (`onEnd` on its close),
  /// else runs `onEnd` at once; so does a popup that cannot open, and the
  /// index then stays.
  void HandleReview(int rewardCount, std::function<void()> onEnd);
  void Init() {}
};
