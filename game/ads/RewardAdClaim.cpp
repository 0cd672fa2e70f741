/*
 * Runs a reward claim as a chain of asynchronous steps: prepare with the backend, show the video,
 * verify the payload, buy the product. A failure at any step goes to Sequence::End, which answers
 * the caller and frees the single claim slot. The callbacks share ownership of the Sequence, which
 * keeps it alive between steps.
 */
#include "game/ads/RewardAdClaim.h"

#include <memory>
#include <string>

#include "online/service/GameService.h"
#include "services/ads/AdsManager.h"
#include "shell/data/GameData.h"

namespace RewardAdClaim {
namespace {

using Json = nlohmann::ordered_json;

bool running = false;

// One claim: its answer runs once, and each step may continue once only, so a
// doubled video answer cannot verify or buy a second time.
struct Sequence {
  int pid = 0;
  Steps steps;
  OnResult onEnd;
  bool answered = false;
  bool watched = false;
  void End(bool granted, ResponseState failed, const Json& body) {
    // Checked before running is touched, so a late second answer cannot free the slot of a newer
    // claim.
    if (answered) return;
    answered = true;
    // Freed before the callback runs, so the callback may start the next claim itself.
    running = false;
    OnResult end = std::move(onEnd);
    if (end) end(granted, failed, body);
  }
};

void Verify(const std::shared_ptr<Sequence>& s, const std::string& payload) {
  GameService::VerifyAds(
      s->pid, payload,
      [s] {
        if (s->steps.verified) s->steps.verified();
        GameService::Purchase(
            s->pid, [s](const Json& body) { s->End(true, ResponseState::OK, body); },
            [s](ResponseState state) { s->End(false, state, Json()); });
      },
      [s](ResponseState state) {
        // The verified step runs on failure too: it marks the end of verification, not its
        // success.
        if (s->steps.verified) s->steps.verified();
        s->End(false, state, Json());
      });
}

void Watch(const std::shared_ptr<Sequence>& s, const std::string& payload) {
  AdsManager* ads = AdsManager::instance();
  // A refusal without a backend error is granted false with state OK.
  if (ads == nullptr) return s->End(false, ResponseState::OK, Json());
  if (s->steps.prepared) s->steps.prepared(payload);
  ads->ShowRewardVideo([s, payload](bool rewarded) {
    if (s->watched || s->answered) return;
    s->watched = true;
    if (!rewarded) return s->End(false, ResponseState::OK, Json());
    if (s->steps.watched) s->steps.watched();
    Verify(s, payload);
  });
}

}  // namespace

// Maps kinds as Balance does, Hint or else coins, so the product bought and the balance read
// agree.
int ProductId(Korvi::PuzzleRewardType type) { return type == Korvi::PuzzleRewardType::Hint ? PID_HINT : PID_COIN; }

int Balance(Korvi::PuzzleRewardType type) {
  const GameData& data = GameData::instance();
  return type == Korvi::PuzzleRewardType::Hint ? data.GetHint() : data.GetCoin();
}

bool Running() { return running; }

void ClaimProduct(int pid, Steps steps, OnResult onEnd) {
  if (running) {
    if (onEnd) onEnd(false, ResponseState::OK, Json());
    return;
  }
  // Set before the request, since an answer given at once would clear it.
  running = true;
  auto s = std::make_shared<Sequence>();
  s->pid = pid;
  s->steps = std::move(steps);
  s->onEnd = std::move(onEnd);
  GameService::PrepareAds(
      s->pid,
      [s](const std::string& payload) {
        if (payload.empty()) return s->End(false, ResponseState::OK, Json());
        Watch(s, payload);
      },
      [s](ResponseState state) { s->End(false, state, Json()); });
}

void Claim(Korvi::PuzzleRewardType type, OnEnd onEnd) {
  ClaimProduct(ProductId(type), {}, [onEnd = std::move(onEnd)](bool granted, ResponseState, const Json& body) {
    if (onEnd) onEnd(granted, body);
  });
}

}  // namespace RewardAdClaim
