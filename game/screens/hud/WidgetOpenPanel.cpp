/*
 * Binds a button's click to the virtual `OnClick_Open` and opens popups through the game manager.
 * `OpenAs` gives each popup the same pair of actions, which keep `isOpened` current and pass the
 * event on to `onOpened` and `onClosed`.
 */
#include "game/screens/hud/WidgetOpenPanel.h"

#include "game/manager/GameManager.h"
#include "game/screens/stage/VPanelNotEnough.h"
#include "online/service/GameService.h"
#include "platform/widgets/EventDelegate.h"

void WidgetOpenPanelBase::Start() {
  if (bound_ || !btnOpen) return;
  bound_ = true;
  engine::ui::EventDelegate::Add(btnOpen->onClick, engine::ui::WeakCall(this, &WidgetOpenPanelBase::OnClick_Open));
}

namespace {

// Opens `type` as a `P` (GameManager::Open) with the widget's opened and closed actions.
template <class P>
P* OpenAs(WidgetOpenPanelBase* widget, Korvi::PopupType type) {
  GameManager* manager = GameManager::instance();
  if (manager == nullptr) return nullptr;
  // Held weakly, because the popup can outlive the widget; both actions then do nothing.
  engine::Ref<WidgetOpenPanelBase> self = widget;
  return manager->Open<P>(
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

}  // namespace

PopupBase* WidgetOpenPanelBase::OpenPanel(Korvi::PopupType type) { return OpenAs<PopupBase>(this, type); }

PopupBase* WidgetOpenShop::OpenPanel(Korvi::PopupType type) {
  // Callers must expect null: here during a backend call, and from `OpenAs` without a manager.
  if (GameService::isBusy()) return nullptr;
  auto* shop = OpenAs<VPanelNotEnough>(this, type);
  if (shop) shop->Set(false);
  return shop;
}
