#pragma once
// The inventory: the cat collection and an options button. Built in
// ItemPopups.cpp beside the other item popups.

#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "shell/popup/PopupBase.h"

class CatInvenScrollView;

namespace engine {
class Transform;
}

/// The cat collection and an options button.
class PanelInventory : public PopupBase {
 public:
  engine::Ref<engine::ui::UIButton> btnClose, btnOption;  // weak
  engine::Ref<CatInvenScrollView> catScrollView;          // weak
  void Init(Korvi::PopupType type) override;
  void Open(Action finishOpening, Action closed) override;
  void Close(bool tween) override;
  static PanelInventory* Create(engine::Transform* parent);
};
