#pragma once
// The level-completed popup, after the first clear of a level's last stage.
// Setting it up unlocks the level (so the change is made when it is shown,
// not when it is confirmed).

#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UITexture.h"
#include "shell/popup/PopupBase.h"

class PanelStageAllClear : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;     // weak
  engine::Ref<engine::ui::UILabel> lblLevelName;  // weak
  engine::Ref<engine::ui::UITexture> texLevel;    // weak

  void Init(Korvi::PopupType type) override;
  /// The level's name and thumbnail, then GameManager::UnlockLevel(levelId).
  void Set(int levelId);
  /// Opens the popup for `levelId`; null while it is open already.
  static PanelStageAllClear* Show(int levelId, Action onClose);
  void OnClick_Close();

  static PanelStageAllClear* Create(engine::Transform* parent);
};
