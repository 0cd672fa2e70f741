#pragma once
// The hidden coins of the board. Declared with what the game manager calls;
// the hidden coins fill it in.

#include "platform/engine/Behaviour.h"

class IngameCoinControl : public engine::Behaviour {
 public:
  virtual void Init() {}
  /// Removes the hidden coins of the stage.
  virtual void Clear() {}
};
