#pragma once
// Binds a popup's button to one of its handlers. The button holds the popup
// weakly, so a press after the popup is gone does nothing.

#include "platform/engine/Ref.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"

namespace ButtonBind {

/// Replaces the button's click list with `handler` on `owner`; nothing for a null button.
template <class T>
void OnClick(engine::ui::UIButton* button, T* owner, void (T::*handler)()) {
  if (!button) return;
  engine::Ref<T> self(owner);
  engine::ui::EventDelegate::Set(button->onClick, [self, handler] {
    if (T* o = self.get()) (o->*handler)();
  });
}

}  // namespace ButtonBind
