#include "game/screens/hud/WidgetOpenPanel.h"

#include "game/manager/GameManager.h"
#include "game/screens/shop/VPanelShop.h"
#include "online/service/GameService.h"
#include "platform/widgets/EventDelegate.h"

void WidgetOpenPanelBase::Start() {
  if (bound_ || !btnOpen) return;
  bound_ = true;
  engine::ui::EventDelegate::Add(btnOpen->onClick, engine::ui::WeakCall(this, &WidgetOpenPanelBase::OnClick_Open));
}

PopupBase* WidgetOpenPanelBase::OpenPanel(Korvi::PopupType type) {
  GameManager* manager = GameManager::instance();
  if (manager == nullptr) return nullptr;
  engine::Ref<WidgetOpenPanelBase> self = this;
  return manager->OpenPopup(
      type,
      [self] {
        if (!self) return;
        self->isOpened = true;
        if (self->onOpened) self->onOpened();
      },
      [self] {
        if (!self) return;
        self->isOpened = false;
        if (self->onClosed) self->onClosed();
      });
}

PopupBase* WidgetOpenShop::OpenPanel(Korvi::PopupType type) {
  if (GameService::isBusy()) return nullptr;
  PopupBase* popup = WidgetOpenPanelBase::OpenPanel(type);
  if (auto* shop = dynamic_cast<VPanelShop*>(popup)) shop->Set(false);
  return popup;
}
