#pragma once
// The confirmation of an item obtained. Built in ItemPopups.cpp beside the other
// item popups.

#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

class CatItemImageView;

namespace engine {
class Transform;
}

/// The item just obtained.
class PanelItemRewardConfirm : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;   // weak
  engine::Ref<CatItemImageView> itemImageView;  // weak
  void Init(Korvi::PopupType type) override;
  /// Shows the item; the caller has added it to the player's items already.
  void Set(int itemId);
  /// Opens the confirmation of `itemId`; null while it is open already.
  static PanelItemRewardConfirm* Show(int itemId, Action onClose);
  static PanelItemRewardConfirm* Create(engine::Transform* parent);
};
