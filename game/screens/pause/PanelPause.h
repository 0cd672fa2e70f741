#pragma once
// The pause popup of the game view. Built in PanelPauseBase.cpp.

#include "game/screens/pause/PanelPauseBase.h"

namespace engine {
class Transform;
}

/// The pause popup itself; all its behaviour is the base's.
class PanelPause : public PanelPauseBase {
 public:
  static PanelPause* Create(engine::Transform* parent);
};
