#pragma once
// The notice that the player plays as a guest, with a way into the options
// popup (which then offers the games-service sign-in, and closes this notice
// when it closes).

#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelWarnGuest : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;   // weak
  engine::Ref<engine::ui::UIButton> btnOption;  // weak

  static PanelWarnGuest* Create(engine::Transform* parent);

  void Init(Korvi::PopupType type) override;
  void OnClick_Close();
  void OnClick_Option();
};
