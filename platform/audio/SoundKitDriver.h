#pragma once
// Keeps the shared sound kit's clock running: a behaviour on an object kept
// across scene loads that steps SoundKit::Shared() by every frame's unscaled
// time, after the game's LateUpdates (so a fade asked for in a frame starts
// counting from the next one).

#include "platform/engine/Behaviour.h"

namespace engine {

class SoundKitDriver : public Behaviour {
 public:
  /// Makes the driver when the running engine has none. SoundKit::Shared()
  /// calls it, so game code never needs to.
  static void Ensure();
  void LateUpdate() override;
};

}  // namespace engine
