/*
 * Asks the player to confirm a purchase and reports the answer through a callback exactly one
 * time. Show opens the popup and stores the callback; an answer or a close without one takes it
 * out of onConfirm before calling it, so whichever comes first uses it up.
 */
#include "game/screens/shop/VPanelConfirmBuy.h"

#include "game/manager/GameManager.h"
#include "game/screens/common/ScreenText.h"
#include "game/screens/shop/ShopLayout.h"
#include "platform/widgets/EventDelegate.h"
#include "shell/popup/PopupLayout.h"
#include "ui/localization/LocalizedText.h"

void VPanelConfirmBuy::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  if (btnClose) engine::ui::EventDelegate::Bind(btnClose->onClick, this, &VPanelConfirmBuy::OnClick_Close);
  if (btnYes) engine::ui::EventDelegate::Bind(btnYes->onClick, this, &VPanelConfirmBuy::OnClick_Yes);
}

void VPanelConfirmBuy::Set(const ProductInfo& value, std::function<void(bool)> confirm) {
  product = value;
  onConfirm = std::move(confirm);
}

// The callback is taken out before closing, so a Close set off by that finds none and cannot add a
// no after a yes. It runs after the close request, which lets it open another popup.
void VPanelConfirmBuy::Answer(bool yes) {
  std::function<void(bool)> confirm = std::move(onConfirm);
  onConfirm = nullptr;
  if (GameManager* manager = GameManager::instance()) manager->ClosePopupWithoutTween(popupType);
  if (confirm) confirm(yes);
}

void VPanelConfirmBuy::Close(bool tween) {
  PopupBase::Close(tween);
  // Closed without an answer (the back key): that is a no.
  std::function<void(bool)> confirm = std::move(onConfirm);
  // A moved-from std::function has no defined content, so it is emptied explicitly.
  onConfirm = nullptr;
  if (confirm) confirm(false);
}

VPanelConfirmBuy* VPanelConfirmBuy::Create(engine::Transform* parent) {
  auto* panel = PopupLayout::Create<VPanelConfirmBuy>(parent, "ConfirmBuy", 560, 420);
  engine::Transform* frame = PopupLayout::Frame(panel->gameObject());
  Korvi::Localized(PopupLayout::Title(frame, ""), "Shop_ConfirmTitle");
  engine::ui::Make::At(Korvi::Localized(engine::ui::Make::Label(frame, "lblMessage", "", 34), "Shop_ConfirmText"), 0,
                       20);
  auto buttons = ScreenText::KeyedButtonRow(
      frame, {{"btnClose", "Shop_No", nullptr, "Button_Grey"}, {"btnYes", "Shop_Yes", nullptr}});
  panel->btnClose = buttons[0];
  panel->btnYes = buttons[1];
  return panel;
}

VPanelConfirmBuy* VPanelConfirmBuy::Show(Korvi::PopupType type, const ProductInfo& value,
                                         std::function<void(bool)> confirm) {
  GameManager* manager = GameManager::instance();
  auto* panel = manager ? manager->Open<VPanelConfirmBuy>(type) : nullptr;
  // If the popup does not open, confirm is never called; callers have to treat null as no answer.
  if (panel) panel->Set(value, std::move(confirm));
  return panel;
}
