#pragma once
// The base of the popups that open when the player lacks something to pay
// with: the not-enough popups and the shops. The opener names what is missing
// (`Set(product)`), or asks a shop to close itself once a purchase went
// through (`Set(closeAfterPurchase)`); either way the shop fetches its list
// itself and fills in once it stands open.

#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/data/Money.h"
#include "shell/popup/PopupBase.h"

class VPanelNotEnough : public PopupBase {
 public:
  /// Optional; when set its click runs OnClick_Close.
  engine::Ref<engine::ui::UIButton> btnClose;  // weak
  /// What is missing; its type names the kind.
  ProductInfo product;
  /// A shop opened by a screen that waits for one purchase closes after it.
  bool closeAfterPurchase = false;

  /// The base set-up, then wires the close button.
  void Init(Korvi::PopupType type) override;
  /// Keeps the product.
  virtual void Set(const ProductInfo& missing) { product = missing; }
  /// Keeps the flag, then starts the fetch of what the popup shows.
  virtual void Set(bool closeAfterPurchaseValue);
  /// Opens the not-enough popup or shop `type` and names what is missing; null
  /// while it is open already, or when `type` is not such a popup.
  static VPanelNotEnough* Show(Korvi::PopupType type, const ProductInfo& missing, Action onClose);
  /// Opens the shop `type` with Set(closeAfterPurchase); null as above.
  static VPanelNotEnough* Show(Korvi::PopupType type, bool closeAfterPurchaseValue, Action onClose = nullptr);
  /// Requests the popup's content; nothing in the base (a plain notice fetches nothing).
  virtual void FlowStart_FetchData() {}
  /// Closes the popup.
  virtual void OnClick_Close();
};
