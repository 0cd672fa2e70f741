#pragma once
// PanelHint: the popup of the hint button. With hints it spends one through
// the backend and then starts the hint mode; without hints it opens the hint
// shop over itself at once; its advertisement buttons earn a hint that is
// spent at once. Every button waits while a backend call is in flight.

#include <functional>

#include "online/records/DRecords.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "shell/core/GameEventType.h"
#include "shell/popup/PopupBase.h"

enum class ResponseState : int;
class WidgetServerProductBuy;

namespace engine {
class GameObject;
class Transform;
namespace ui {
class UIButton;
}
}  // namespace engine

class PanelHint : public PopupBase {
 public:
  /// The hint reward type: what the popup spends.
  static constexpr int kHintPid = 20400;

  engine::Ref<engine::ui::UIButton> btnClose, btnUse, btnShop;                // weak
  engine::Ref<engine::GameObject> modeNormal, modeNoHint, modeOnlyAD;         // weak
  engine::Ref<WidgetServerProductBuy> btnAdNormal, btnAdNoHint, btnAdOnlyAD;  // weak
  /// Runs after a hint was spent: the hint button's UseHint.
  Action onUse;
  /// One hint for watching an advertisement, spent at once.
  DProduct adProduct;

  /// The popup with its three modes, laid out under `parent`.
  static PanelHint* Create(engine::Transform* parent);

  void Init(Korvi::PopupType type) override;
  /// Keeps the action, shows the mode of the hint count, and with no hints opens the shop at once.
  void Set(Action use);
  /// Opens the hint popup with Set(use); null while it is open already.
  static PanelHint* Show(Action use);
  /// No hints: modeNoHint; else modeNormal (the advertisement-only mode is never shown).
  void UpdateState();
  /// ChangeHintCount: the mode follows the count.
  void OnGameEvent(Korvi::GameEventType type);

  void OnClick_Close();
  void OnClick_Use();
  /// The hint shop over this popup, which stays open below.
  void OnClick_Shop();
  /// Spends one item `pid` at the backend: success closes the popup and runs
  /// onUse; an error shows the error popup, which closes this one, lifts the
  /// input block and, for access denied, returns to the title.
  void ProcUseItem(int pid);

  // The advertisement buttons' callbacks.
  void PB_OnComplete(const DProduct& product, bool success);
  void PB_OnPurchased(const DProduct&, bool) {}
  void PB_OnClick(const DProduct&) {}
  void PB_OnResponse(const nlohmann::ordered_json&) {}
  bool PB_CanBuy(const DProduct& product) const;

 private:
  void OnUseFailed(ResponseState state);
  engine::Subscription gameEvents_;
};
