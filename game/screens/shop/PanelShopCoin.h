#pragma once
// The four shops: coins and hints (each with a button over to the other),
// lives and tickets. Their shared behaviour is VPanelShop's.

#include "game/screens/shop/VPanelShop.h"
#include "platform/widgets/UIButton.h"

namespace engine {
class Transform;
}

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

class PanelShopCoin : public VPanelShopOneProduct {
 public:
  void OnClick_ShopHint() { SwapTo(Korvi::PopupType::vask_ShopHint); }
  static PanelShopCoin* Create(engine::Transform* parent);

 protected:
  void RequestList(OnBody onSuccess, OnError onError) override;
  Korvi::PopupType Other() const override { return Korvi::PopupType::vask_ShopHint; }
};

class PanelShopHint : public VPanelShopOneProduct {
 public:
  void OnClick_ShopCoin() { SwapTo(Korvi::PopupType::vask_ShopCoin); }
  static PanelShopHint* Create(engine::Transform* parent);

 protected:
  void RequestList(OnBody onSuccess, OnError onError) override;
  Korvi::PopupType Other() const override { return Korvi::PopupType::vask_ShopCoin; }
};

/// The life shop (item kind 20100) and, with its own kind, the ticket shop.
class PanelShopLife : public VPanelShop {
 public:
  static PanelShopLife* Create(engine::Transform* parent);

 protected:
  void RequestList(OnBody onSuccess, OnError onError) override;
  virtual ProductItemType Kind() const { return ProductItemType::life; }
};

class PanelShopTket : public PanelShopLife {
 public:
  static PanelShopTket* Create(engine::Transform* parent);

 protected:
  ProductItemType Kind() const override { return ProductItemType::tket; }
};

/// The need-money popup: says which currency is missing.
class PanelNeedMoney : public VPanelNotEnough {
 public:
  engine::Ref<engine::GameObject> widCoin;  // weak
  engine::Ref<engine::GameObject> widRuby;  // weak

  using VPanelNotEnough::Set;
  void Set(const ProductInfo& value) override;
  static PanelNeedMoney* Create(engine::Transform* parent);
};
