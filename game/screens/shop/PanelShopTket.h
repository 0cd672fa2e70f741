#pragma once
// The ticket shop: the life shop with its own kind. Built in PanelShopCoin.cpp.

#include "game/screens/shop/PanelShopLife.h"

namespace engine {
class Transform;
}

class PanelShopTket : public PanelShopLife {
 public:
  static PanelShopTket* Create(engine::Transform* parent);

 protected:
  ProductItemType Kind() const override { return ProductItemType::tket; }
};
