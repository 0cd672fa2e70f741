#pragma once
// A notice about the season with a close button. No flow of the game opens it.

#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelJoinSeason : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;  // weak

  void Init(Korvi::PopupType type) override;
  void OnClick_Close();

  static PanelJoinSeason* Create(engine::Transform* parent);
};
