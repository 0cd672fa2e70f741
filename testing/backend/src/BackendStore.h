#pragma once
// The local backend's players in SQLite, one row each. Handlers read a row into
// a Player, change it, and write it back inside one transaction, so a request
// that fails half-way stores nothing.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend {

struct Player {
  std::string id, token, name, country;
  int coin = 0, ruby = 0, hint = 0, tket = 0, life = 0, moves = 0;
  std::int64_t lifeTime = 0;  // when the next life began to regenerate
  int noads = 0, stars = 0;
  std::int64_t attendDay = -1;  // UTC day number of the last attendance reward
  int attendIdx = 0;            // rewards taken in the current 7-day cycle
  int seasonScore = 0;
  int gameOpen = 0, gameLevel = 0, gameStage = 0, gameCount = 0;
  std::string gameTx;
  std::string lastFinishKey, lastFinishBody;
  int finishClaimed = 1;
  int syncDv = 0;
  std::string syncDoc, syncHash;
  std::string owned;  // comma-separated product ids bought once
};

class BackendStore {
 public:
  explicit BackendStore(const std::string& path);
  ~BackendStore();

  void Begin();
  void Commit();
  void Rollback();

  std::optional<Player> ByToken(const std::string& token);
  std::optional<Player> ById(const std::string& id);
  void Save(const Player& p);  // inserts or replaces
  struct RankRow {
    std::string id, name, country;
    int score = 0, stars = 0;
  };
  /// Players by season score, best first (ties by id), from `offset`, at most `limit`.
  std::vector<RankRow> Ranking(int offset, int limit);

  int PlayerCount();
  int PlaceOf(int score);  // 1 + players with a higher score
  std::string PayloadState(const std::string& payload, const std::string& playerId, int pid);  // "", issued, verified, used
  void SetPayload(const std::string& payload, const std::string& playerId, int pid, const std::string& state);

  sqlite3* db() { return db_; }

 private:
  std::optional<Player> Read(const char* where, const std::string& value);
  sqlite3* db_ = nullptr;
};

}  // namespace backend
