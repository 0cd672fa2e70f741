#include "game/screens/stage/VPanelNotEnough.h"

#include "game/manager/GameManager.h"
#include "platform/widgets/EventDelegate.h"

void VPanelNotEnough::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (!btnClose) return;
  engine::ui::EventDelegate::Bind(btnClose->onClick, this, &VPanelNotEnough::OnClick_Close);
}

void VPanelNotEnough::Set(bool closeAfterPurchaseValue) {
  closeAfterPurchase = closeAfterPurchaseValue;
  FlowStart_FetchData();
}

void VPanelNotEnough::OnClick_Close() {
  if (GameManager* manager = GameManager::instance()) manager->ClosePopupWithoutTween(popupType);
}
