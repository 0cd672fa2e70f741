#pragma once
// The reward of a rewarded video, claimed with the backend: the backend
// issues a payload, the video plays, the payload is verified and the ad
// product bought. Only a bought product counts as granted; the answer comes
// once, whatever the ads manager or the backend answer twice or too late.

#include <functional>

#include <nlohmann/json.hpp>

#include "online/service/ResponseState.h"
#include "puzzle/tables/PuzzleRewardType.h"

namespace RewardAdClaim {

static constexpr int PID_HINT = 20400;
static constexpr int PID_COIN = 10100;

/// granted: the product was bought; body: the purchase answer (balances), empty otherwise.
using OnEnd = std::function<void(bool granted, const nlohmann::ordered_json& body)>;

int ProductId(Korvi::PuzzleRewardType type);
/// The backend's refusal of a step, told before the claim ends ungranted.
using OnError = std::function<void(ResponseState)>;

/// Starts a claim; refused (false at once) while another claim runs.
void Claim(Korvi::PuzzleRewardType type, OnEnd onEnd);
/// The same for the ad product `pid`; a failed backend step also reaches `onError`.
void Claim(int pid, OnEnd onEnd, OnError onError);
bool Running();

}  // namespace RewardAdClaim
