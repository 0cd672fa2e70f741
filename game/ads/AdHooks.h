#pragma once
// The game manager's side of the ads: the banner after start-up, the loading
// popup and its time-out around every full-screen ad, sound muted while one
// loads, and the reward counts.

#include <functional>

#include "puzzle/tables/PuzzleRewardType.h"

class GameManager;

namespace AdHooks {

/// How long a full-screen ad may take to open, in scaled seconds.
inline constexpr float kLoadingTimeOutSeconds = 5;
/// How long after start-up the banner is asked for, in scaled seconds.
inline constexpr float kBannerDelaySeconds = 30;

/// The gate and the banner (unless no-ads is set now), and the ads manager's three hooks.
void InitAds(GameManager& manager);
/// What the loading time-out does when no ad opened in time.
void OnLoadingTimeOut(GameManager& manager, std::function<void(bool)> onEnd);
/// Items a reward ad grants: 1, whatever the kind.
int GetRewardNumRandomly(Korvi::PuzzleRewardType rewardType);
/// 1, 2 or 3 hints, weighted 60, 30 and 10.
int GetRewardHintNum();

}  // namespace AdHooks
