#pragma once
// The hint shop, with a button over to the coin shop. Built in PanelShopCoin.cpp,
// beside the other shops, since all share one frame.

#include "game/screens/shop/VPanelShopOneProduct.h"

namespace engine {
class Transform;
}

class PanelShopHint : public VPanelShopOneProduct {
 public:
  void OnClick_ShopCoin() { SwapTo(Korvi::PopupType::vask_ShopCoin); }
  static PanelShopHint* Create(engine::Transform* parent);

 protected:
  void RequestList(OnBody onSuccess, OnError onError) override;
  Korvi::PopupType Other() const override { return Korvi::PopupType::vask_ShopCoin; }
};
