#pragma once
// The completion of a purchase without a burst. Built in VPanelCompleteBuy.cpp,
// beside the other completion and reward popups.

#include "game/screens/shop/VPanelCompleteBuy.h"

namespace engine {
class Transform;
}

/// The completion of a purchase without a burst (lives, tickets).
class PanelCompleteBuy : public VPanelCompleteBuy {
 public:
  static PanelCompleteBuy* Create(engine::Transform* parent);
};
