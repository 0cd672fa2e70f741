#pragma once
// The retry confirmation: restarts the current stage for a life through the
// backend's retry. Opened by the pause popup's replay button (with onRetry)
// and by the game view's retry button (without).
//
// Without a life it opens the life shop over itself. A retry that went
// through closes it, dispatches ClickIngameButton "Retry" and TryRetry (the
// game controller restarts the puzzle there), then calls onRetry(false). The
// move-item path (ProcUseItem and the product button's callbacks) serves
// where a product button is bound to it; the game binds none.

#include <functional>

#include "game/screens/shop/WidgetServerProductBuy.h"
#include "online/records/DRecords.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelRetryConfirm : public PopupBase {
 public:
  /// The move item the product button's path uses.
  static constexpr int kMoveItemPid = 20500;

  engine::Ref<engine::ui::UIButton> btnClose;          // weak
  engine::Ref<engine::GameObject> modeNormal;          // weak
  engine::Ref<engine::ui::UIButton> btnRestartNormal;  // weak
  /// Never set up by the game; a scene that binds it uses the PB_ callbacks.
  engine::Ref<WidgetServerProductBuy> btnAdNormal;    // weak
  engine::Ref<engine::GameObject> modeDaily;          // weak
  engine::Ref<engine::ui::UIButton> btnRestartDaily;  // weak
  /// True: the retry came from a used move item; false: a plain retry. Cleared when the close ends.
  std::function<void(bool)> onRetry;

  void Init(Korvi::PopupType type) override;
  void OnCloseEnd() override;

  /// Stores the action, then UpdateState.
  void Set(std::function<void(bool)> retry);
  /// Opens the confirmation with Set(retry); null while it is open already.
  static PanelRetryConfirm* Show(std::function<void(bool)> retry);
  /// Shows the normal layout; the daily one is never shown.
  void UpdateState();

  void OnClick_Close();
  void OnClick_Restart();
  void ProcGameRetry(int level, int stage);
  void ProcUseItem(int pid);

  bool PB_CanBuy(const DProduct& product);
  void PB_OnClick(const DProduct& product) {}
  void PB_OnResponse(const WidgetServerProductBuy::Json& reply) {}
  void PB_OnPurchased(const DProduct& product, bool success) {}
  void PB_OnComplete(const DProduct& product, bool success);

  static PanelRetryConfirm* Create(engine::Transform* parent);

 private:
  void CloseSelf();
};
