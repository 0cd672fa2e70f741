#pragma once
// Where the game manager and the views reach ad placement.

#include "game/manager/GameManager.h"
#include "services/ads/AdsManager.h"

namespace AdsSeam {

/// The game manager's ad set-up at lobby start (interstitial gate, banner, ad hooks).
inline void InitAds(GameManager& manager) { manager.InitAds(); }
/// Preloads an interstitial and a rewarded video (the views' Init).
inline void FetchAll() {
  if (AdsManager::IsExistInstance()) AdsManager::instance()->FetchAll();
}

}  // namespace AdsSeam
