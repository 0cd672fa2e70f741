#pragma once
// The reward of an item for a watched video after a cleared stage. Built in
// ItemPopups.cpp beside the other item popups.

#include <functional>

#include "game/ads/AdButton.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "shell/popup/PopupBase.h"

class CatItemImageView;

namespace engine {
class Transform;
}

/// An item reached by its obtain condition, given for a watched video.
class PanelItemReward : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;     // weak
  engine::Ref<AdButton> btnAd;                    // weak
  engine::Ref<CatItemImageView> itemImageView;    // weak
  engine::Ref<engine::ui::UILabel> lblCondition;  // weak
  int itemId = -1;
  std::function<void()> onEnd = [] {};

  bool CanClose() override { return false; }
  void Init(Korvi::PopupType type) override;
  void Set(int id, std::function<void()> end);
  /// Opens the popup with Set(id, end); null while it is open already.
  static PanelItemReward* Show(int id, std::function<void()> end, Action onClose);
  void OnClick_Close();
  void OnCompleteAD(bool success);
  static PanelItemReward* Create(engine::Transform* parent);
};
