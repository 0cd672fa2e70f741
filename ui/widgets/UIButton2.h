#pragma once
// Buttons that show a child object per state instead of (beside) the
// toolkit's colours and sprites.
//
// UIButton2 shows `normalWidget` in every state but disabled and
// `disabledWidget` only when disabled. When its object is disabled it returns
// to normal only from hover or pressed: a disabled button stays disabled (the
// plain button would turn normal), and a colour tween on its target is put
// back to the default colour and switched off.
//
// UIButtonWidget shows exactly one of its four objects: the one of the state,
// or `normalWidget` when that state has none.

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"

namespace Korvi {

class UIButton2 : public engine::ui::UIButton {
 public:
  engine::Ref<engine::GameObject> normalWidget;    // weak, optional
  engine::Ref<engine::GameObject> disabledWidget;  // weak, optional

  void SetState(engine::ui::ButtonState state, bool immediate) override;
  void OnDisable() override;
};

class UIButtonWidget : public engine::ui::UIButton {
 public:
  engine::Ref<engine::GameObject> normalWidget;                                // weak
  engine::Ref<engine::GameObject> hoverWidget, pressedWidget, disabledWidget;  // weak, optional

  void SetState(engine::ui::ButtonState state, bool immediate) override;
};

}  // namespace Korvi
