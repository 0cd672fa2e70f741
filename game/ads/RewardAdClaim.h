#pragma once
// The reward of a rewarded video, claimed with the backend: the backend
// issues a payload, the video plays, the payload is verified and the ad
// product bought. Only a bought product counts as granted; the answer comes
// once, whatever the ads manager or the backend answer twice or too late.

#include <functional>

#include <nlohmann/json.hpp>

#include "puzzle/tables/PuzzleRewardType.h"

namespace RewardAdClaim {

static constexpr int PID_HINT = 20400;
static constexpr int PID_COIN = 10100;

/// granted: the product was bought; body: the purchase answer (balances), empty otherwise.
using OnEnd = std::function<void(bool granted, const nlohmann::ordered_json& body)>;

int ProductId(Korvi::PuzzleRewardType type);
/// Starts a claim; refused (false at once) while another claim runs.
void Claim(Korvi::PuzzleRewardType type, OnEnd onEnd);
bool Running();

}  // namespace RewardAdClaim
