/*
 * Binds the optional close button through a Ref, so a tap after the popup is gone does nothing;
 * derived popups can override OnClick_Close.
 */
#include "game/screens/shop/NotEnoughBase.h"

#include "game/manager/GameManager.h"

void NotEnoughBase::Init(Korvi::PopupType type) {
  PopupBase::Init(type);
  engine::Ref<NotEnoughBase> self = this;
  if (btnClose)
    engine::ui::EventDelegate::Set(btnClose->onClick, [self] {
      if (self) self->OnClick_Close();
    });
}

void NotEnoughBase::OnClick_Close() { GameManager::instance()->ClosePopupWithoutTween(popupType); }
