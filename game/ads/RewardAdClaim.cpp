#include "game/ads/RewardAdClaim.h"

#include <memory>
#include <string>

#include "online/service/GameService.h"
#include "services/ads/AdsManager.h"

namespace RewardAdClaim {
namespace {

using Json = nlohmann::ordered_json;

bool running = false;

// One claim: its answer runs once, and each step may continue once only, so a
// doubled video answer cannot verify or buy a second time.
struct Sequence {
  int pid = 0;
  OnEnd onEnd;
  OnError onError;
  bool answered = false;
  bool watched = false;
  void End(bool granted, const Json& body) {
    if (answered) return;
    answered = true;
    running = false;
    OnEnd end = std::move(onEnd);
    if (end) end(granted, body);
  }
  void Fail(ResponseState state) {
    if (answered) return;
    if (OnError error = std::move(onError)) error(state);
    End(false, Json());
  }
};

void Verify(const std::shared_ptr<Sequence>& s, const std::string& payload) {
  GameService::VerifyAds(
      s->pid, payload,
      [s] {
        GameService::Purchase(
            s->pid, [s](const Json& body) { s->End(true, body); }, [s](ResponseState state) { s->Fail(state); });
      },
      [s](ResponseState state) { s->Fail(state); });
}

void Watch(const std::shared_ptr<Sequence>& s, const std::string& payload) {
  AdsManager* ads = AdsManager::instance();
  if (ads == nullptr) return s->End(false, Json());
  ads->ShowRewardVideo([s, payload](bool rewarded) {
    if (s->watched || s->answered) return;
    s->watched = true;
    if (!rewarded) return s->End(false, Json());
    Verify(s, payload);
  });
}

}  // namespace

int ProductId(Korvi::PuzzleRewardType type) { return type == Korvi::PuzzleRewardType::Hint ? PID_HINT : PID_COIN; }

bool Running() { return running; }

void Claim(Korvi::PuzzleRewardType type, OnEnd onEnd) { Claim(ProductId(type), std::move(onEnd), nullptr); }

void Claim(int pid, OnEnd onEnd, OnError onError) {
  if (running) {
    if (onEnd) onEnd(false, Json());
    return;
  }
  running = true;
  auto s = std::make_shared<Sequence>();
  s->pid = pid;
  s->onEnd = std::move(onEnd);
  s->onError = std::move(onError);
  GameService::PrepareAds(
      s->pid,
      [s](const std::string& payload) {
        if (payload.empty()) return s->End(false, Json());
        Watch(s, payload);
      },
      [s](ResponseState state) { s->Fail(state); });
}

}  // namespace RewardAdClaim
