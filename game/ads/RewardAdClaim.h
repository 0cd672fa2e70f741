#pragma once
// The reward of a rewarded video, claimed with the backend: the backend
// issues a payload, the video plays, the payload is verified and the ad
// product bought. Only a bought product counts as granted; the answer comes
// once, whatever the ads manager or the backend answer twice or too late.
// The payload is the backend's secret for one video: it is never logged.

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "online/service/ResponseState.h"
#include "puzzle/tables/PuzzleRewardType.h"

namespace RewardAdClaim {

static constexpr int PID_HINT = 20400;
static constexpr int PID_COIN = 10100;

/// granted: the product was bought; body: the purchase answer (balances), empty otherwise.
using OnEnd = std::function<void(bool granted, const nlohmann::ordered_json& body)>;
/// As OnEnd, with the state of the backend call that failed (OK when nothing
/// failed on the backend: no payload, no ads manager, a video not watched).
using OnResult = std::function<void(bool granted, ResponseState failed, const nlohmann::ordered_json& body)>;

/// What a caller shows around the sequence; any may be empty.
struct Steps {
  /// The backend issued `payload`; the video is shown next.
  std::function<void(const std::string& payload)> prepared;
  /// The video was watched to its reward; the payload is verified next.
  std::function<void()> watched;
  /// The verify call answered, either way.
  std::function<void()> verified;
};

int ProductId(Korvi::PuzzleRewardType type);
/// What the player holds of what `type` rewards: hints for Hint, coins
/// otherwise. A bought product's gain is read as the change of this count,
/// since the backend answers balances, not amounts.
int Balance(Korvi::PuzzleRewardType type);
/// Starts a claim; refused (false at once) while another claim runs.
void Claim(Korvi::PuzzleRewardType type, OnEnd onEnd);
/// The same sequence for any video-priced product.
void ClaimProduct(int pid, Steps steps, OnResult onEnd);
bool Running();

}  // namespace RewardAdClaim
