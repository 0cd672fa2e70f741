#pragma once
// A selling popup: any other item for coins, previewed on the cat shown in the
// profile editor. Built in ItemPopups.cpp beside the other item popups.

#include "foundation/data/Value.h"
#include "game/screens/items/VPanelItemSell.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "shell/core/GameEventType.h"

class CatProfileView;

/// Any other item for coins, previewed on the cat shown in the profile editor.
class PanelItemPurchase : public VPanelItemSell {
 public:
  static inline int CURRENT_CAT_ID = 1;
  engine::Ref<engine::Transform> catProfilePivot;  // weak
  engine::Ref<CatProfileView> catProfileView;      // weak
  void Set(int itemId, int itemPrice) override;
  void OnEnable() override;
  static PanelItemPurchase* Create(engine::Transform* parent);

 private:
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param);
};
