/*
 * Simulates a games service in memory, with sign-in, one-time codes, achievements, leaderboards
 * and profiles. Most calls follow one pattern: they bump a counter, work out the result from the
 * matching script and the sign-in state, and give it to ReplyDispatcher with the caller's
 * callback. Reads are captured at the time of the call, while changes to sign-in, progress and the
 * local player's scores are made on delivery, just before the callback. Authenticate therefore has
 * to be delivered before the other requests can succeed.
 */
#include "platform/sdk/GamesService.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Random.h"

namespace engine {

GamesService& GamesService::Instance() {
  static GamesService service;
  return service;
}

// Assigning a new object keeps the address, so references from Instance stay valid. Counters,
// definitions, scores, users and the player's id and name also return to their defaults.
void GamesService::Reset() { *this = GamesService(); }

void GamesService::Authenticate(std::function<void(SignInStatus)> done) {
  ++authenticateCalls;
  ReplyOutcome outcome = authenticateScript.outcome;
  ReplyDispatcher::Deliver(authenticateScript, [this, outcome, done = std::move(done)] {
    SignInStatus status = outcome == ReplyOutcome::Succeed  ? SignInStatus::Success
                          : outcome == ReplyOutcome::Cancel ? SignInStatus::Canceled
                                                            : SignInStatus::InternalError;
    // Sign-in only ever turns on here: a later canceled or failed attempt is reported to the
    // callback but does not sign the player out.
    authenticated_ = authenticated_ || status == SignInStatus::Success;
    if (done) done(status);
  });
}

void GamesService::RequestServerSideAccess(bool forceRefresh, std::function<void(std::string)> done) {
  ++accessCalls;
  lastForceRefresh = forceRefresh;
  std::string code;
  if (accessScript.outcome == ReplyOutcome::Succeed && authenticated_) {
    // A new code is needed when forced, when none was issued yet, or when the last one was
    // redeemed and so left codes_. Two plain calls both give "gsc-1-…"; after RedeemCode the next
    // gives "gsc-2-…". Forcing does not withdraw the earlier code.
    if (forceRefresh || pendingCode_.empty() || !codes_.count(pendingCode_)) {
      pendingCode_ = "gsc-" + std::to_string(++issued_) + "-" + std::to_string(Random::Range(100000, 999999));
      // The code is tied to the player at the time of issue, so a later SetPlayer does not change
      // whom it stands for.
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
  // Copied out first, because erasing the entry, which makes the code single-use, destroys the
  // string.
  std::string player = it->second;
  codes_.erase(it);
  return player;
}

// Callers run this first, so a scripted throw leaves their counters untouched and their callback
// is never called.
void GamesService::ThrowIfScripted() const {
  if (!throwOnCall.empty()) throw std::runtime_error(throwOnCall);
}

void GamesService::LoadAchievements(std::function<void(std::vector<AchievementProgress>)> done) {
  ThrowIfScripted();
  ++achievementLoads;
  std::vector<AchievementProgress> list;
  if (achievementsScript.outcome == ReplyOutcome::Succeed && authenticated_)
    for (const auto& entry : achievements_) list.push_back(entry.second);
  ReplyDispatcher::Deliver(achievementsScript, [list = std::move(list), done = std::move(done)] {
    if (done) done(list);
  });
}

void GamesService::ReportProgress(const std::string& id, double percent, std::function<void(bool)> done) {
  ThrowIfScripted();
  ++progressReports;
  auto it = achievements_.find(id);
  // Success is settled now, but the progress is stored on delivery; until then LoadAchievements
  // still lists the old value.
  bool ok = achievementsScript.outcome == ReplyOutcome::Succeed && authenticated_ && it != achievements_.end();
  ReplyDispatcher::Deliver(achievementsScript, [this, ok, id, percent, done = std::move(done)] {
    if (ok) {
      AchievementProgress& a = achievements_[id];
      a.id = id;
      // With 40 stored, a report of 25 leaves 40, and a report of 150 is capped to 100 and
      // completes the achievement.
      a.percentCompleted = std::max(a.percentCompleted, std::min(percent, 100.0));
      a.completed = a.completed || a.percentCompleted >= 100.0;
    }
    if (done) done(ok);
  });
}

void GamesService::PostScore(const std::string& leaderboardId, const std::string& userId, long long value) {
  // Creates the leaderboard if it is unknown; ReportScore checks for that beforehand. An equal or
  // lower score changes nothing, so the user keeps the earlier posting order.
  auto& entries = boards_[leaderboardId];
  auto it = entries.find(userId);
  if (it == entries.end())
    entries[userId] = {value, ++posted_};
  else if (value > it->second.first)
    it->second = {value, ++posted_};
}

void GamesService::ReportScore(long long value, const std::string& leaderboardId, std::function<void(bool)> done) {
  ThrowIfScripted();
  ++scoreReports;
  bool ok = scoresScript.outcome == ReplyOutcome::Succeed && authenticated_ && boards_.count(leaderboardId);
  ReplyDispatcher::Deliver(scoresScript, [this, ok, value, leaderboardId, done = std::move(done)] {
    if (ok) PostScore(leaderboardId, playerId_, value);
    if (done) done(ok);
  });
}

// Ranks are the sorted positions, so ties still get different ranks: if A posts 500 and then B
// posts 500, A is 1 and B is 2. An unknown leaderboard gives an empty list.
std::vector<Score> GamesService::Ranked(const std::string& leaderboardId) const {
  std::vector<Score> ranked;
  auto board = boards_.find(leaderboardId);
  if (board == boards_.end()) return ranked;
  std::vector<std::pair<std::string, std::pair<long long, int>>> entries(board->second.begin(), board->second.end());
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    if (a.second.first != b.second.first) return a.second.first > b.second.first;
    return a.second.second < b.second.second;  // the earlier score holds the higher rank
  });
  for (size_t i = 0; i < entries.size(); ++i)
    ranked.push_back({leaderboardId, entries[i].first, entries[i].second.first, static_cast<int>(i) + 1});
  return ranked;
}

void GamesService::LoadScores(const std::string& leaderboardId, std::function<void(std::vector<Score>)> done) {
  ThrowIfScripted();
  ++scoreLoads;
  std::vector<Score> scores;
  if (scoresScript.outcome == ReplyOutcome::Succeed && authenticated_) {
    scores = Ranked(leaderboardId);
    // Cut after ranking, so the page holds the best scores.
    if (scores.size() > static_cast<size_t>(kScorePage)) scores.resize(kScorePage);
  }
  ReplyDispatcher::Deliver(scoresScript, [scores = std::move(scores), done = std::move(done)] {
    if (done) done(scores);
  });
}

void GamesService::LoadScores(std::shared_ptr<Leaderboard> board, std::function<void(bool)> done) {
  ThrowIfScripted();
  ++scoreLoads;
  // The null check comes first because the later test reads board->id.
  bool ok = board && scoresScript.outcome == ReplyOutcome::Succeed && authenticated_ && boards_.count(board->id);
  std::vector<Score> window;
  std::optional<Score> mine;
  unsigned int size = 0;
  if (ok) {
    std::vector<Score> ranked = Ranked(board->id);
    size = static_cast<unsigned int>(ranked.size());
    for (const Score& s : ranked) {
      // The window is half-open: rangeFrom 11 with rangeCount 10 takes ranks 11 to 20. The local
      // player's score is looked for on the whole leaderboard, so it is found outside the window
      // too.
      if (s.rank >= board->rangeFrom && s.rank < board->rangeFrom + board->rangeCount) window.push_back(s);
      if (s.userId == playerId_) mine = s;
    }
  }
  // The captured shared_ptr keeps the board alive until delivery. On failure its fields are left
  // as they were.
  ReplyDispatcher::Deliver(scoresScript, [ok, board, window = std::move(window), mine, size, done = std::move(done)] {
    if (ok) {
      board->scores = window;
      board->localUserScore = mine;
      board->maxRange = size;
    }
    if (done) done(ok);
  });
}

void GamesService::LoadUsers(const std::vector<std::string>& ids,
                             std::function<void(std::vector<UserProfile>)> done) {
  ++userLoads;
  std::vector<UserProfile> found;
  if (usersScript.outcome == ReplyOutcome::Succeed && authenticated_)
    for (const std::string& id : ids) {
      auto it = users_.find(id);
      if (it != users_.end()) found.push_back(it->second);
    }
  ReplyDispatcher::Deliver(usersScript, [found = std::move(found), done = std::move(done)] {
    if (done) done(found);
  });
}

}  // namespace engine
