#pragma once
// The level-unlocked popup: shown when total stars unlock a level, and by the
// locked-level popup after a level was bought. Setting it up unlocks the
// level. Yes clears the level's new mark, asks for an interstitial and, when
// that is answered, closes and calls onClosedPanel(true); the close button
// clears the new-cat mark, closes and calls onClosedPanel(false). The back key
// closes it without calling onClosedPanel.

#include <functional>

#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UITexture.h"
#include "shell/popup/PopupBase.h"

class PanelLevelUnlockConfirm : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;     // weak
  engine::Ref<engine::ui::UILabel> lblLevelName;  // weak
  engine::Ref<engine::ui::UITexture> texLevel;    // weak
  engine::Ref<engine::ui::UIButton> btnYes;       // weak
  /// Set by the opener before Set: true goes to the level, false declined.
  std::function<void(bool)> onClosedPanel;
  int levelID = 0;

  void Init(Korvi::PopupType type) override;
  void Set(int levelId);
  /// Opens the confirmation of `levelId` that answers through `onClosed`
  /// (onClosedPanel); null while it is open already.
  static PanelLevelUnlockConfirm* Show(int levelId, std::function<void(bool)> onClosed, Action onClose);
  void OnClick_Yes();
  void OnClick_Close();

  static PanelLevelUnlockConfirm* Create(engine::Transform* parent);

 private:
  void CloseSelf();
};
