#pragma once
// The purchase confirmation: it answers its caller once, yes from its yes
// button, no from its close button or any other way of closing (the back key).

#include <functional>

#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/data/Money.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class VPanelConfirmBuy : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;  // weak
  engine::Ref<engine::ui::UIButton> btnYes;    // weak
  ProductInfo product;
  std::function<void(bool)> onConfirm;

  void Init(Korvi::PopupType type) override;
  virtual void Set(const ProductInfo& value, std::function<void(bool)> confirm);
  /// Opens the confirmation `type` with Set(value, confirm); null while it is
  /// open already, or when `type` is not a confirmation.
  static VPanelConfirmBuy* Show(Korvi::PopupType type, const ProductInfo& value, std::function<void(bool)> confirm);
  void OnClick_Yes() { Answer(true); }
  void OnClick_Close() { Answer(false); }
  void Close(bool tween) override;

  static VPanelConfirmBuy* Create(engine::Transform* parent);

 private:
  /// Closes the popup, then runs the answer taken out of its field.
  void Answer(bool yes);
};
