#pragma once
// The need-money popup. Built in PanelShopCoin.cpp, beside the shops it leads to.

#include "game/screens/stage/VPanelNotEnough.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}

/// The need-money popup: says which currency is missing.
class PanelNeedMoney : public VPanelNotEnough {
 public:
  engine::Ref<engine::GameObject> widCoin;  // weak
  engine::Ref<engine::GameObject> widRuby;  // weak

  using VPanelNotEnough::Set;
  void Set(const ProductInfo& value) override;
  static PanelNeedMoney* Create(engine::Transform* parent);
};
