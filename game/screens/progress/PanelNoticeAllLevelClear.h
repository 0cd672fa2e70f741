#pragma once
// Shown by the title's start button when no stage is left to play: OK goes to
// the level selection.

#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

class PanelNoticeAllLevelClear : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnOK;  // weak

  void Init(Korvi::PopupType type) override;
  /// Switches to the level selection, then closes.
  void OnClick_OK();

  static PanelNoticeAllLevelClear* Create(engine::Transform* parent);
};
