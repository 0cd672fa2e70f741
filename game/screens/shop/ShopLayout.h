#pragma once
// The pieces the shop popups' builders share: a product row with its buy
// button, a reward display, a coin burst counter and a countdown label.

#include <string>

#include "game/screens/hud/WidgetCoinBurst.h"
#include "game/screens/hud/WidgetRemainTimer.h"
#include "game/screens/shop/WidgetProduct.h"
#include "game/screens/shop/WidgetServerProductBuy.h"
#include "platform/engine/Transform.h"

namespace ShopLayout {

/// A reward: its icon (`icon` pixels square) and amount side by side, centred at (x, y).
WidgetProduct* Reward(engine::Transform* parent, const std::string& name, float x, float y, int icon = 64,
                      int fontSize = 36);

/// A row of a shop: what the product gives on the left, its buy button with
/// the price on the right; the buy button disables itself when it cannot pay,
/// sends coin shortfalls to the coin shop and others to the need-money popup,
/// and shows `complete` after a purchase.
WidgetServerProductBuyMoney* ProductRow(engine::Transform* parent, const std::string& name, float y,
                                        Korvi::PopupType complete);

/// A coin counter with a burst that flies to its coin icon, centred at y.
WidgetCoinBurst* CoinBurst(engine::Transform* parent, float y);

/// A countdown label at y.
WidgetRemainTimer* Timer(engine::Transform* parent, float y);

}  // namespace ShopLayout
