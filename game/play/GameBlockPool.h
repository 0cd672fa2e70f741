#pragma once
// The pooled block objects of the board, by theme. Declared with what the game
// manager calls; the block pool fills it in.

#include <string>

#include "platform/engine/Behaviour.h"

class GameBlockPool : public engine::Behaviour {
 public:
  /// Prepares the pool for a block theme.
  virtual void Init(const std::string& /*blockTheme*/) {}
  /// Returns every block to the pool.
  virtual void ClearBlocks() {}
  virtual void ClearPlayerBlock() {}
  virtual void CreatePlayerBlock() {}
};
