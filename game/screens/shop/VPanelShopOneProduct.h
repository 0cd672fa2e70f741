#pragma once
// What the coin and hint shops share. Built with them in PanelShopCoin.cpp.

#include "game/screens/shop/VPanelShop.h"
#include "platform/widgets/UIButton.h"

/// The coin and hint shops: one buy button, and a button over to the other shop.
class VPanelShopOneProduct : public VPanelShop {
 public:
  static constexpr int PID_LIMITED_COINS = 10101;
  engine::Ref<engine::ui::UIButton> btnSwap;  // weak

  void Init(Korvi::PopupType type) override;
  /// Also refuses product 10101 once it is sold out.
  bool PB_CanBuy(const DProduct& value) override;

 protected:
  virtual Korvi::PopupType Other() const = 0;
  std::size_t BoundCount() const override { return btnPurchase.empty() ? 0 : 1; }
};
