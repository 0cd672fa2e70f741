#pragma once
// The coin shop popup. Declared with what the views call; the shop fills it in.

#include "shell/popup/PopupBase.h"

class PanelShopCoin : public PopupBase {
 public:
  bool closeAfterPurchase = true;
  /// Keeps the flag; the shop then fetches and shows its products.
  virtual void Set(bool closeAfterPurchaseValue) { closeAfterPurchase = closeAfterPurchaseValue; }
};
