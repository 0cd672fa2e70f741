#pragma once
// The attendance reward. Built in VPanelCompleteBuy.cpp, beside the other
// completion and reward popups.

#include <vector>

#include "game/screens/shop/VPanelCompleteBuy.h"
#include "game/screens/shop/WidgetProduct.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "shell/data/Money.h"

namespace engine {
class Transform;
}

/// The attendance reward: one reward or several, the coins among them counted up with a burst.
class PanelRewardAttend : public VPanelCompleteBuy {
 public:
  engine::Ref<engine::GameObject> widRewardRoot;       // weak
  engine::Ref<WidgetProduct> widReward;                // weak
  engine::Ref<engine::GameObject> widRewardsRoot;      // weak
  std::vector<engine::Ref<WidgetProduct>> widRewards;  // weak
  engine::Ref<engine::GameObject> widButtons;          // weak
  int coinIncrAmount = 0;

  void Set(const ProductInfo& value) override;
  void Set(std::vector<ChestProduct> rewards, int multiply);
  /// Opens the attendance reward with Set(rewards, multiply); null while it is open already.
  static PanelRewardAttend* Show(std::vector<ChestProduct> rewards, int multiply, Action onClose);
  static PanelRewardAttend* Create(engine::Transform* parent);
};
