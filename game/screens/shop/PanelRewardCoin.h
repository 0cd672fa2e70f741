#pragma once
// The coin reward counted up with a burst. Built in VPanelCompleteBuy.cpp, beside
// the other completion and reward popups.

#include "game/screens/shop/VPanelCompleteBuy.h"
#include "game/screens/shop/WidgetProduct.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}

/// A coin (or, in the ruby form, ruby) reward counted up with a burst, then its buttons.
class PanelRewardCoin : public VPanelCompleteBuy {
 public:
  engine::Ref<WidgetProduct> widReward;        // weak
  engine::Ref<engine::GameObject> widButtons;  // weak

  void Set(const ProductInfo& value) override;
  static PanelRewardCoin* Create(engine::Transform* parent);

 protected:
  virtual int Balance() const;
};
