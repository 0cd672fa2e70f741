/*
 * Builds the database under a temporary name and renames it to the target once it is complete and
 * closed. All rows go through one transaction and two prepared inserts, one per table, picked by
 * each row's hard flag. An error while filling the file finalizes the statements, closes the
 * connection and removes the temporary file before it is thrown on, so the target keeps what it
 * held before.
 */
#include "tools/puzzlegen/PuzzleDb.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace puzzlegen {
namespace {

void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    // Copied before sqlite3_free releases SQLite's own buffer.
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error(std::string("sqlite: ") + message + " in: " + sql);
  }
}

}  // namespace

void WritePuzzleDb(const std::string& path, const std::vector<PuzzleRow>& rows) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  // A name of its own: two build trees may run the generator at the same time.
  const fs::path temp = target.string() + "." + std::to_string(::getpid()) + ".tmp";
  fs::remove(temp);

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which carries the message and must be closed;
    // it is null only when SQLite could not allocate it.
    const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw std::runtime_error("sqlite: cannot create " + temp.string() + ": " + message);
  }
  sqlite3_stmt* insert[2] = {};
  try {
    // No rollback journal is needed, since a failed run throws the whole file away.
    Exec(db, "PRAGMA journal_mode=OFF");
    Exec(db, "BEGIN");
    for (const char* table : {"puzzles", "puzzles_hard"}) {
      const std::string sql = std::string("CREATE TABLE ") + table +
                              " (id INTEGER PRIMARY KEY, pack INTEGER NOT NULL, min_move INTEGER NOT NULL, "
                              "position TEXT NOT NULL, puzzle_id INTEGER NOT NULL, reward_num INTEGER NOT NULL)";
      Exec(db, sql.c_str());
    }
    for (int h = 0; h < 2; ++h) {
      // The id is left out, so SQLite numbers the rows of each table itself, in insertion order.
      const std::string sql = std::string("INSERT INTO ") + (h ? "puzzles_hard" : "puzzles") +
                              " (pack, min_move, position, puzzle_id, reward_num) VALUES (?, ?, ?, ?, ?)";
      if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert[h], nullptr) != SQLITE_OK) {
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
      }
    }
    for (const PuzzleRow& row : rows) {
      sqlite3_stmt* s = insert[row.hard ? 1 : 0];
      // A statement that has been stepped must be reset before it accepts new bindings.
      sqlite3_reset(s);
      sqlite3_bind_int(s, 1, row.pack);
      sqlite3_bind_int(s, 2, row.minMove);
      sqlite3_bind_text(s, 3, row.position.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(s, 4, row.puzzleId);
      sqlite3_bind_int(s, 5, row.rewardNum);
      if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
    }
    Exec(db, "COMMIT");
    // sqlite3_close refuses to close while a statement is still open, so these go first.
    for (sqlite3_stmt*& s : insert) s = (sqlite3_finalize(s), nullptr);
  } catch (...) {
    // Finalizing null does nothing, so this also holds when the failure came before both inserts
    // were prepared.
    for (sqlite3_stmt* s : insert) sqlite3_finalize(s);
    sqlite3_close(db);
    fs::remove(temp);
    throw;
  }
  if (sqlite3_close(db) != SQLITE_OK) throw std::runtime_error("sqlite: cannot close " + temp.string());
  fs::rename(temp, target);
}

}  // namespace puzzlegen
