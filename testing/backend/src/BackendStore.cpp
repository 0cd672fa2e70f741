/*
 * Turns Player records and payload states into rows of two SQLite tables, over the one connection
 * that the constructor opens and the destructor closes. ByToken and ById share Read; Read and Save
 * both follow the column list in kColumns, so the three must agree in order. No query method opens
 * a transaction of its own: a caller that reads, changes and saves has to put Begin before the
 * read and Commit or Rollback at the end.
 */
#include "testing/backend/src/BackendStore.h"

#include <stdexcept>

namespace backend {
namespace {

void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string text = error ? error : "unknown";
    sqlite3_free(error);
    throw std::runtime_error("BackendStore: " + text);
  }
}

// Owns one prepared statement for the length of a scope. When preparing fails the destructor does
// not run, but SQLite leaves `s` null then, so nothing is left to free. Parameters count from 1
// and columns from 0: Bind(1, ...) fills ?1, Text(0) reads the first column.
struct Statement {
  sqlite3_stmt* s = nullptr;
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
      throw std::runtime_error(std::string("BackendStore: ") + sqlite3_errmsg(db));
    }
  }
  ~Statement() { sqlite3_finalize(s); }
  void Bind(int i, const std::string& v) { sqlite3_bind_text(s, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT); }
  void Bind(int i, std::int64_t v) { sqlite3_bind_int64(s, i, v); }
  std::string Text(int i) {
    auto* t = sqlite3_column_text(s, i);
    return t ? reinterpret_cast<const char*>(t) : "";
  }
  std::int64_t Int(int i) { return sqlite3_column_int64(s, i); }
};

// Read takes these columns by position and Save binds them by position, 28 in all. A new column
// needs the same place here, in Read and in Save, one more placeholder in Save, and an entry in
// the CREATE TABLE text.
constexpr const char* kColumns =
    "id, token, name, country, coin, ruby, hint, tket, life, moves, life_time, noads, stars, attend_day, attend_idx, "
    "season_score, game_open, game_level, game_stage, game_count, game_tx, last_finish_key, last_finish_body, "
    "finish_claimed, sync_dv, sync_doc, sync_hash, owned";

}  // namespace

BackendStore::BackendStore(const std::string& path) {
  // sqlite3_open can hand back a handle even when it fails. The destructor does not run after a
  // throwing constructor, so the handle is closed here, once its message has been copied.
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    std::string text = db_ ? sqlite3_errmsg(db_) : "cannot open";
    sqlite3_close(db_);
    throw std::runtime_error("BackendStore: " + text);
  }
  Exec(db_, "PRAGMA journal_mode=WAL");
  Exec(db_, "PRAGMA synchronous=NORMAL");
  Exec(db_,
       "CREATE TABLE IF NOT EXISTS players (id TEXT PRIMARY KEY, token TEXT UNIQUE NOT NULL, name TEXT, country TEXT, "
       "coin INT, ruby INT, hint INT, tket INT, life INT, moves INT, life_time INT, noads INT, stars INT, "
       "attend_day INT, attend_idx INT, season_score INT, game_open INT, game_level INT, game_stage INT, "
       "game_count INT, game_tx TEXT, last_finish_key TEXT, last_finish_body TEXT, finish_claimed INT, sync_dv INT, "
       "sync_doc TEXT, sync_hash TEXT, owned TEXT)");
  Exec(db_,
       "CREATE TABLE IF NOT EXISTS payloads (payload TEXT PRIMARY KEY, player TEXT NOT NULL, pid INT NOT NULL, "
       "state TEXT NOT NULL)");
}

BackendStore::~BackendStore() { sqlite3_close(db_); }

// IMMEDIATE takes the write lock before the first read, so no other connection can change a row
// between a handler's read and its Save. Transactions do not nest: a second Begin before Commit or
// Rollback throws.
void BackendStore::Begin() { Exec(db_, "BEGIN IMMEDIATE"); }
void BackendStore::Commit() { Exec(db_, "COMMIT"); }
// Ignores the result, unlike Commit, so it can run while another error is being handled without
// throwing a second one.
void BackendStore::Rollback() { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }

std::optional<Player> BackendStore::Read(const char* where, const std::string& value) {
  std::string sql = std::string("SELECT ") + kColumns + " FROM players WHERE " + where + " = ?1";
  Statement st(db_, sql.c_str());
  st.Bind(1, value);
  if (sqlite3_step(st.s) != SQLITE_ROW) return std::nullopt;
  Player p;
  int i = 0;
  p.id = st.Text(i++);
  p.token = st.Text(i++);
  p.name = st.Text(i++);
  p.country = st.Text(i++);
  for (int* f : {&p.coin, &p.ruby, &p.hint, &p.tket, &p.life, &p.moves}) *f = static_cast<int>(st.Int(i++));
  p.lifeTime = st.Int(i++);
  p.noads = static_cast<int>(st.Int(i++));
  p.stars = static_cast<int>(st.Int(i++));
  p.attendDay = st.Int(i++);
  for (int* f : {&p.attendIdx, &p.seasonScore, &p.gameOpen, &p.gameLevel, &p.gameStage, &p.gameCount}) {
    *f = static_cast<int>(st.Int(i++));
  }
  p.gameTx = st.Text(i++);
  p.lastFinishKey = st.Text(i++);
  p.lastFinishBody = st.Text(i++);
  p.finishClaimed = static_cast<int>(st.Int(i++));
  p.syncDv = static_cast<int>(st.Int(i++));
  p.syncDoc = st.Text(i++);
  p.syncHash = st.Text(i++);
  p.owned = st.Text(i++);
  return p;
}

std::optional<Player> BackendStore::ByToken(const std::string& token) { return Read("token", token); }
std::optional<Player> BackendStore::ById(const std::string& id) { return Read("id", id); }

// Writes the whole row, so `p` must carry every field, not only the changed ones. REPLACE first
// deletes any row with the same id or the same token, since both are unique.
void BackendStore::Save(const Player& p) {
  std::string sql = std::string("INSERT OR REPLACE INTO players (") + kColumns +
                    ") VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15,?16,?17,?18,?19,?20,?21,?22,?23,?24,"
                    "?25,?26,?27,?28)";
  Statement st(db_, sql.c_str());
  int i = 1;
  st.Bind(i++, p.id);
  st.Bind(i++, p.token);
  st.Bind(i++, p.name);
  st.Bind(i++, p.country);
  for (int v : {p.coin, p.ruby, p.hint, p.tket, p.life, p.moves}) st.Bind(i++, static_cast<std::int64_t>(v));
  st.Bind(i++, p.lifeTime);
  st.Bind(i++, static_cast<std::int64_t>(p.noads));
  st.Bind(i++, static_cast<std::int64_t>(p.stars));
  st.Bind(i++, p.attendDay);
  for (int v : {p.attendIdx, p.seasonScore, p.gameOpen, p.gameLevel, p.gameStage, p.gameCount}) {
    st.Bind(i++, static_cast<std::int64_t>(v));
  }
  st.Bind(i++, p.gameTx);
  st.Bind(i++, p.lastFinishKey);
  st.Bind(i++, p.lastFinishBody);
  st.Bind(i++, static_cast<std::int64_t>(p.finishClaimed));
  st.Bind(i++, static_cast<std::int64_t>(p.syncDv));
  st.Bind(i++, p.syncDoc);
  st.Bind(i++, p.syncHash);
  st.Bind(i++, p.owned);
  if (sqlite3_step(st.s) != SQLITE_DONE) throw std::runtime_error(std::string("BackendStore: ") + sqlite3_errmsg(db_));
}

int BackendStore::PlayerCount() {
  Statement st(db_, "SELECT COUNT(*) FROM players");
  sqlite3_step(st.s);
  return static_cast<int>(st.Int(0));
}

// Counts strictly higher scores, so equal scores share a place: with 50, 40, 40 and 10 stored, 40
// gives 2 and 10 gives 4.
int BackendStore::PlaceOf(int score) {
  Statement st(db_, "SELECT COUNT(*) FROM players WHERE season_score > ?1");
  st.Bind(1, static_cast<std::int64_t>(score));
  sqlite3_step(st.s);
  return 1 + static_cast<int>(st.Int(0));
}

// The id as second sort key fixes the order of equal scores, so consecutive pages neither repeat
// nor skip a player while the rows stand still. A negative offset starts at the first row.
std::vector<BackendStore::RankRow> BackendStore::Ranking(int offset, int limit) {
  Statement st(db_,
               "SELECT id, name, country, season_score, stars FROM players ORDER BY season_score DESC, id LIMIT ?1 "
               "OFFSET ?2");
  st.Bind(1, static_cast<std::int64_t>(limit));
  st.Bind(2, static_cast<std::int64_t>(offset < 0 ? 0 : offset));
  std::vector<RankRow> rows;
  while (sqlite3_step(st.s) == SQLITE_ROW) {
    rows.push_back({st.Text(0), st.Text(1), st.Text(2), static_cast<int>(st.Int(3)), static_cast<int>(st.Int(4))});
  }
  return rows;
}

// All three values must match: a payload stored for another player or pid gives "" just like an
// unknown one.
std::string BackendStore::PayloadState(const std::string& payload, const std::string& playerId, int pid) {
  Statement st(db_, "SELECT state FROM payloads WHERE payload = ?1 AND player = ?2 AND pid = ?3");
  st.Bind(1, payload);
  st.Bind(2, playerId);
  st.Bind(3, static_cast<std::int64_t>(pid));
  if (sqlite3_step(st.s) != SQLITE_ROW) return "";
  return st.Text(0);
}

// The payload alone is the key, so a second call for the same payload overwrites its player, pid
// and state.
void BackendStore::SetPayload(const std::string& payload, const std::string& playerId, int pid,
                              const std::string& state) {
  Statement st(db_, "INSERT OR REPLACE INTO payloads (payload, player, pid, state) VALUES (?1, ?2, ?3, ?4)");
  st.Bind(1, payload);
  st.Bind(2, playerId);
  st.Bind(3, static_cast<std::int64_t>(pid));
  st.Bind(4, state);
  if (sqlite3_step(st.s) != SQLITE_DONE) throw std::runtime_error(std::string("BackendStore: ") + sqlite3_errmsg(db_));
}

}  // namespace backend
