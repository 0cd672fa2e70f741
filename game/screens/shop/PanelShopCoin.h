#pragma once
// The coin shop, with a button over to the hint shop. It is built in
// PanelShopCoin.cpp with the other three shops (hints, lives, tickets) and the
// need-money popup, since all share one frame; their shared behaviour is
// VPanelShop's.

#include "game/screens/shop/VPanelShopOneProduct.h"

namespace engine {
class Transform;
}

class PanelShopCoin : public VPanelShopOneProduct {
 public:
  void OnClick_ShopHint() { SwapTo(Korvi::PopupType::vask_ShopHint); }
  static PanelShopCoin* Create(engine::Transform* parent);

 protected:
  void RequestList(OnBody onSuccess, OnError onError) override;
  Korvi::PopupType Other() const override { return Korvi::PopupType::vask_ShopHint; }
};
