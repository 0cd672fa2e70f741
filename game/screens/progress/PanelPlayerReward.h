#pragma once
// The new-cat popup: the obtained cat, playing. Setting it up gives the
// player the cat and takes the friendship it cost.

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

class PanelPlayerReward : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnOK;  // weak
  engine::Ref<engine::Transform> catPivot;  // weak

  void Init(Korvi::PopupType type) override;
  void Set(int catId, int amount);
  /// Opens the popup with Set(catId, amount); null while it is open already.
  static PanelPlayerReward* Show(int catId, int amount, Action onClose);
  void OnClick_OK();

  static PanelPlayerReward* Create(engine::Transform* parent);
};
