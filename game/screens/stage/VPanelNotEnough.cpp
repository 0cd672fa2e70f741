#include "game/screens/stage/VPanelNotEnough.h"

#include "game/manager/GameManager.h"

void VPanelNotEnough::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (!btnClose) return;
  engine::Ref<VPanelNotEnough> self(this);
  engine::ui::EventDelegate::Set(btnClose->onClick, [self] {
    if (self) self->OnClick_Close();
  });
}

void VPanelNotEnough::Set(bool closeAfterPurchaseValue) {
  closeAfterPurchase = closeAfterPurchaseValue;
  FlowStart_FetchData();
}

void VPanelNotEnough::OnClick_Close() {
  if (GameManager* manager = GameManager::instance()) manager->ClosePopupWithoutTween(popupType);
}
