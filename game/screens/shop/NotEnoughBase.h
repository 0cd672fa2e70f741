#pragma once
// The popups a buy widget opens when the player cannot pay: the shops and the
// need-money popup. The widget hands them what is missing (a ProductInfo whose
// only filled field is `type`) and waits for them to close.

#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/data/Money.h"
#include "shell/popup/PopupBase.h"

// seam: derives from the stage screens' VPanelNotEnough (game/screens/stage/VPanelNotEnough.h) once it lands.
class NotEnoughBase : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;  // weak, optional
  ProductInfo product;

  void Init(Korvi::PopupType type) override;
  virtual void Set(const ProductInfo& value) { product = value; }
  /// Closes the popup.
  virtual void OnClick_Close();
};
