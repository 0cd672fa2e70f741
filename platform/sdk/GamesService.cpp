#include "platform/sdk/GamesService.h"

#include "platform/engine/Random.h"

namespace engine {

GamesService& GamesService::Instance() {
  static GamesService service;
  return service;
}

void GamesService::Reset() { *this = GamesService(); }

void GamesService::Authenticate(std::function<void(SignInStatus)> done) {
  ++authenticateCalls;
  ReplyOutcome outcome = authenticateScript.outcome;
  ReplyDispatcher::Deliver(authenticateScript, [this, outcome, done = std::move(done)] {
    SignInStatus status = outcome == ReplyOutcome::Succeed  ? SignInStatus::Success
                          : outcome == ReplyOutcome::Cancel ? SignInStatus::Canceled
                                                            : SignInStatus::InternalError;
    authenticated_ = authenticated_ || status == SignInStatus::Success;
    if (done) done(status);
  });
}

void GamesService::RequestServerSideAccess(bool forceRefresh, std::function<void(std::string)> done) {
  ++accessCalls;
  lastForceRefresh = forceRefresh;
  std::string code;
  if (accessScript.outcome == ReplyOutcome::Succeed && authenticated_) {
    if (forceRefresh || pendingCode_.empty() || !codes_.count(pendingCode_)) {
      pendingCode_ = "gsc-" + std::to_string(++issued_) + "-" + std::to_string(Random::Range(100000, 999999));
      codes_[pendingCode_] = playerId_;
    }
    code = pendingCode_;
  }
  ReplyDispatcher::Deliver(accessScript, [code, done = std::move(done)] {
    if (done) done(code);
  });
}

std::optional<std::string> GamesService::RedeemCode(const std::string& code) {
  auto it = codes_.find(code);
  if (it == codes_.end()) return std::nullopt;
  std::string player = it->second;
  codes_.erase(it);
  return player;
}

}  // namespace engine
