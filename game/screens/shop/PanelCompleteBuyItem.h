#pragma once
// The completion of an item purchase. Built in VPanelCompleteBuy.cpp, beside the
// other completion and reward popups.

#include "game/screens/shop/VPanelCompleteBuy.h"
#include "game/screens/shop/WidgetProduct.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}

/// The completion of an item purchase (hints): the item and its amount, no burst.
class PanelCompleteBuyItem : public VPanelCompleteBuy {
 public:
  engine::Ref<WidgetProduct> widReward;        // weak
  engine::Ref<engine::GameObject> widButtons;  // weak

  void Set(const ProductInfo& value) override;
  static PanelCompleteBuyItem* Create(engine::Transform* parent);
};
