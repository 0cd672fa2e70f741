#pragma once
// The confirmation before the game view switches stages: OK closes, then runs
// onClickOk; cancel only closes.

#include <functional>

#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

class PanelStageMoveConfirm : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnCancel;  // weak
  engine::Ref<engine::ui::UIButton> btnOK;      // weak
  Action onClickOk = [] {};

  void Init(Korvi::PopupType type) override;
  void Set(Action ok) { onClickOk = std::move(ok); }
  /// Opens the confirmation with Set(ok); null while it is open already.
  static PanelStageMoveConfirm* Show(Action ok);
  void OnClick_Cancel();
  void OnClick_OK();

  static PanelStageMoveConfirm* Create(engine::Transform* parent);
};
