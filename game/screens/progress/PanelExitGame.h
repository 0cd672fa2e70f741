#pragma once
// The exit-game confirmation of the title view's back key: yes quits the
// application at once.

#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

class PanelExitGame : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;  // weak
  engine::Ref<engine::ui::UIButton> btnYes;    // weak

  void Init(Korvi::PopupType type) override;
  void OnClick_Close();
  void OnClick_Yes();

  static PanelExitGame* Create(engine::Transform* parent);
};
