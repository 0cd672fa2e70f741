/*
 * Opens the popup through the GameManager and hands it either the missing product or the
 * close-after-purchase flag; in this base only the flag's path starts a fetch.
 */
#include "game/screens/stage/VPanelNotEnough.h"

#include "game/manager/GameManager.h"
#include "platform/widgets/EventDelegate.h"

void VPanelNotEnough::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (!btnClose) return;
  engine::ui::EventDelegate::Bind(btnClose->onClick, this, &VPanelNotEnough::OnClick_Close);
}

void VPanelNotEnough::Set(bool closeAfterPurchaseValue) {
  // Stored before the fetch starts, so that an override of FlowStart_FetchData can already read
  // it.
  closeAfterPurchase = closeAfterPurchaseValue;
  FlowStart_FetchData();
}

void VPanelNotEnough::OnClick_Close() {
  if (GameManager* manager = GameManager::instance()) manager->ClosePopupWithoutTween(popupType);
}

VPanelNotEnough* VPanelNotEnough::Show(Korvi::PopupType type, const ProductInfo& missing, Action onClose) {
  GameManager* manager = GameManager::instance();
  auto* panel = manager ? manager->Open<VPanelNotEnough>(type, std::move(onClose)) : nullptr;
  // Set is virtual, so the popup that was opened may answer with its own version, though it is
  // held by its base type here.
  if (panel) panel->Set(missing);
  return panel;
}

VPanelNotEnough* VPanelNotEnough::Show(Korvi::PopupType type, bool closeAfterPurchaseValue, Action onClose) {
  GameManager* manager = GameManager::instance();
  auto* panel = manager ? manager->Open<VPanelNotEnough>(type, std::move(onClose)) : nullptr;
  if (panel) panel->Set(closeAfterPurchaseValue);
  return panel;
}
