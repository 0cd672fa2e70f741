#pragma once
// The hidden coins' art, built in code:
//
//   "Coin/IngameCoin"  one coin: an IngameCoin with a box collider over its
//                      cell, tag "Coin", the state children Normal (the coin)
//                      and Touch (the coin with its sparkle, lifted and
//                      fading by the clip "LAniCoin_Get"). It draws below the
//                      blocks, so that a covered coin stays out of sight.
//
// and the rising "+1" labels on the widget layer.

#include <vector>

#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}
class IngameCoinPlus;

class CoinTemplates {
 public:
  /// How many finds in quick succession each get their own label.
  static constexpr int kCoinPlusLabels = 3;

  /// Registers (or re-registers) the coin template.
  static void Register();
  /// kCoinPlusLabels labels under `uiParent`, for IngameCoinControl::coinPlusList.
  static std::vector<engine::Ref<IngameCoinPlus>> CreateCoinPlusLabels(engine::Transform* uiParent);
};
