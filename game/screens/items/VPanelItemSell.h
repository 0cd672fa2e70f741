#pragma once
// What both selling popups of the cat items share (a cushion's gain condition,
// and any other item previewed on the current cat): the close button, the buy
// button and the item. Built with them in ItemPopups.cpp.

#include "game/screens/shop/WidgetServerProductBuy.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

/// What both selling popups share: the close button, the buy button and the item.
class VPanelItemSell : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;       // weak
  engine::Ref<WidgetServerProductBuy> btnPurchase;  // weak
  int id = -1;
  int price = 0;

  void Init(Korvi::PopupType type) override;
  virtual void Set(int itemId, int itemPrice);
  /// Opens the selling popup `type` with Set(itemId, itemPrice); null while
  /// it is open already, or when `type` is not a selling popup.
  static VPanelItemSell* Show(Korvi::PopupType type, int itemId, int itemPrice);
  void UpdateState();

 protected:
  void PB_OnComplete(const DProduct& product, bool success);
};
