#pragma once
// A selling popup: a cushion for coins, with its picture. Built in ItemPopups.cpp
// beside the other item popups, which share its frame.

#include "game/screens/items/VPanelItemSell.h"
#include "platform/engine/Ref.h"

class CatItemImageView;

namespace engine {
class Transform;
}

/// A cushion for coins, with its picture.
class PanelItemGainCondition : public VPanelItemSell {
 public:
  engine::Ref<CatItemImageView> itemImageView;  // weak
  void Set(int itemId, int itemPrice) override;
  static PanelItemGainCondition* Create(engine::Transform* parent);
};
