#pragma once
// The life shop. Built in PanelShopCoin.cpp, beside the other shops, since all
// share one frame.

#include "game/screens/shop/VPanelShop.h"

namespace engine {
class Transform;
}

/// The life shop (item kind 20100) and, with its own kind, the ticket shop.
class PanelShopLife : public VPanelShop {
 public:
  static PanelShopLife* Create(engine::Transform* parent);

 protected:
  void RequestList(OnBody onSuccess, OnError onError) override;
  virtual ProductItemType Kind() const { return ProductItemType::life; }
};
