#pragma once
// Where the game manager and the views reach ad placement. The ads work fills
// these in; until then the game shows no ads, preloads nothing and never waits
// for an ad.

class GameManager;

namespace AdsSeam {

/// The game manager's ad set-up at lobby start (interstitial gate, banner, ad hooks).
inline void InitAds(GameManager& /*manager*/) {}
/// Preloads an interstitial and a rewarded video (the views' Init).
inline void FetchAll() {}

}  // namespace AdsSeam
