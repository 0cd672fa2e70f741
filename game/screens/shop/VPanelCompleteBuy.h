#pragma once
// The purchase-complete and reward popups. They open after the backend has
// already applied the new balance, so they start their counter at the
// balance less what was gained and count it up with a coin burst; while the
// burst plays the popup cannot be closed and input is blocked.

#include <functional>
#include <vector>

#include "game/screens/hud/WidgetCoinBurst.h"
#include "game/screens/shop/WidgetProduct.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIWidget.h"
#include "shell/data/Money.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class VPanelCompleteBuy : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;          // weak, optional
  engine::Ref<WidgetCoinBurst> widCoinBurst;           // weak, optional
  engine::Ref<engine::ui::UIWidget> rqModifierTarget;  // weak
  ProductInfo product;
  bool coinBurstEnabled = false;

  void Init(Korvi::PopupType type) override;
  bool CanClose() override { return !coinBurstEnabled; }
  /// Shows the balance before the gain (coin or ruby) and readies the burst; other kinds show the coins.
  virtual void Set(const ProductInfo& value);
  /// Opens the completion or reward popup `type` with Set(value); null while
  /// it is open already, or when `type` is not such a popup.
  static VPanelCompleteBuy* Show(Korvi::PopupType type, const ProductInfo& value, Action onClose);
  /// Closes the popup unless a burst is pending.
  virtual void OnClick_Close();

  void SetCoinTotal(int value);
  void ResetCoinButst(int before, int amount);
  /// Plays the readied burst behind the input block, then `onFinished`; without a burst widget at once.
  void PlayCoinButst(std::function<void()> onFinished);

 protected:
  /// Runs `next` once the popup stands open.
  void AfterOpening(std::function<void()> next);
  static void SetShown(engine::GameObject* go, bool visible) {
    if (go) go->SetActive(visible);
  }
};
