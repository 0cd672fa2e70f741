#pragma once
// The ruby reward: the coin reward counting rubies. Built in VPanelCompleteBuy.cpp.

#include "game/screens/shop/PanelRewardCoin.h"

namespace engine {
class Transform;
}

class PanelRewardRuby : public PanelRewardCoin {
 public:
  static PanelRewardRuby* Create(engine::Transform* parent);

 protected:
  int Balance() const override;
};
