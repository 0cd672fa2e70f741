#pragma once
// The local stand-in of the maker's backend: an HTTPS server on a loopback
// address that speaks the client's envelope (it links the client's own cipher
// and key code) and answers every endpoint with the rules in README.md, keeping
// its players in SQLite. Tests start it in-process on a free port; the
// `cushion-backend` program serves it for play.
//
// Every request is checked before anything is stored: a bad envelope, an
// unknown token or a malformed field gets an error answer and leaves the
// stored state as it was.

#include "online/service/ApiCipher.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace backend {

struct BackendOptions {
  std::string dataDir;  // holds backend.db and tls/ (made when missing)
  std::string bindAddress = "127.0.0.1";
  int port = 0;  // 0: any free port
  ApiCipher::Key key{};
  /// Wall clock in Unix seconds; tests replace it.
  std::function<std::int64_t()> now;
};

/// Faults that the next requests meet instead of a normal answer. All but
/// AnswerLost strike before the request is read, so they change no stored state.
enum class Fault {
  None,
  Slow,                // answer normally after a delay
  DropConnection,      // close the connection in the middle of the answer
  Html,                // an HTML error page with status 200
  TruncatedBody,       // the envelope cut in half
  UndecipherableBody,  // an envelope whose "b" is not cipher text
  Http500,             // status 500 with a well-formed envelope
  Refused,             // an envelope without a body whose "c" is the fault's code (405, 423, 500, ...)
  AnswerLost,          // carried out and stored, then the connection closes in the middle of the answer
};

class BackendServer {
 public:
  /// The largest form body taken (HTTP 413 above it): many times the sync save
  /// of a player who has cleared every shipped stage with every cat and item.
  static constexpr std::size_t kMaxFormBytes = std::size_t{1} << 20;

  explicit BackendServer(BackendOptions options);
  ~BackendServer();
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  /// Binds, starts serving on a thread of its own and returns the port.
  /// Throws std::runtime_error when the address cannot be bound.
  int Start();
  void Stop();

  /// "https://127.0.0.1:<port>/pc"
  std::string BaseUrl() const;
  /// The certificate the client must trust.
  std::string CertificateFile() const;

  /// The next `count` requests meet `fault` (a Slow one waits `delay`).
  void InjectFault(Fault fault, int count = 1, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  /// The next `count` requests to `path` ("/api/game/finish") meet `fault`;
  /// requests to other paths pass untouched meanwhile. A Refused fault answers
  /// with the envelope code `code`. Replaces any fault still waiting.
  void InjectFaultAt(const std::string& path, Fault fault, int count = 1, int code = 500);

  /// The stored state of one player for inspection: balances, stars, open game,
  /// sync version and document. std::nullopt for an unknown player.
  std::optional<nlohmann::json> PlayerState(const std::string& playerId) const;
  /// Sets the named balances ("coin", "ruby", "hint", "tket", "life", "moves") and the
  /// no-ads flag ("noads", 0 or 1)
  /// of a known player, for tests; false for an unknown player.
  bool SetBalances(const std::string& playerId, const nlohmann::json& balances);
  /// Sets a player's season score, making the player (with `name`) when
  /// unknown, so that tests can fill the rankings.
  void SeedSeasonScore(const std::string& playerId, const std::string& name, int score);
  /// Ends the current season: every player with a score gets a result (the
  /// season's id, dates, level, score and final rank) and, within the first
  /// `rewardedRanks`, `reward` ({"rt", "ra", "ri"}; null: none). The status
  /// then reports "hasSeasonResult" 1, and the next season call answers the
  /// result once, granting its reward with that answer. Scores start again
  /// at 0 in the next season.
  void EndSeason(const nlohmann::json& reward, int rewardedRanks);
  /// What "/pc/static/promo.json" answers from now on (a small default list
  /// until then); an empty text answers an empty body.
  void SetPromoText(std::string text);
  /// Requests answered per path (faults included).
  int RequestCount(const std::string& path) const;
  /// The deciphered call fields ("_p") of the last request to `path`, faults
  /// included; empty when none came or they did not decipher.
  std::string LastFields(const std::string& path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace backend
