#pragma once
// The row of counters across the top of the level, stage and game views:
// the coin balance with its coin-shop button, the life countdown (or the full
// mark) with its life-shop button, and the no-ads countdown.

#include "game/screens/common/CurCoinView.h"
#include "game/screens/hud/WidgetLife.h"
#include "game/screens/hud/WidgetNoAdsRemainTimer.h"
#include "game/screens/hud/WidgetOpenPanel.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}

class Hud : public engine::Behaviour {
 public:
  /// The row's height; it lies along the top edge of the design frame.
  static constexpr int kHeight = 44;

  engine::Ref<CurCoinView> coin;              // weak
  engine::Ref<WidgetOpenCoinShop> coinShop;   // weak
  engine::Ref<WidgetLife> life;               // weak
  engine::Ref<WidgetOpenLifeShop> lifeShop;   // weak
  engine::Ref<WidgetNoAdsRemainTimer> noAds;  // weak

  /// Builds the row under a view's widgets.
  static Hud* Create(engine::Transform* parent);
};
