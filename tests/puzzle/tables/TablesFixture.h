/*
 * Gives each test its own assets tree, an engine restarted on that tree, and helpers that fill it.
 * SetUp creates the folders but no puzzles.db, so a test that does not call WriteDb runs with the
 * database missing. TearDown ends the base fixture first and then removes the tree.
 */
#pragma once
// An engine whose assets folder is a fresh temporary one, into which a test writes the table
// resources and the packaged database it needs.

#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

class TablesTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    // The object address and process id keep test processes running side by side out of each
    // other's folders. The base SetUp has to come first, because dataDir is needed here.
    assets = std::filesystem::path(dataDir).parent_path() /
             ("assets-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "Resources" / "Table");
    std::filesystem::create_directories(assets / "StreamingAssets");
    RestartEngine(assets.string());
  }
  void TearDown() override {
    EngineTest::TearDown();
    // With an error_code, a failed removal is ignored instead of throwing out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
  }

  void WriteResource(const std::string& path, const std::string& text) {
    std::ofstream(assets / "Resources" / (path + ".csv"), std::ios::binary) << text;
  }

  // One table row. For "puzzles" the position holds block tokens, for "puzzles_hard" a grid of
  // characters.
  struct Row {
    int pack, minMove;
    std::string position;
    int puzzleId, rewardNum;
  };

  /// A packaged "puzzles.db" with the two tables, columns in the order the game reads them.
  void WriteDb(const std::vector<Row>& rows, const std::vector<Row>& hardRows) {
    const std::string path = (assets / "StreamingAssets" / "puzzles.db").string();
    // Lets a test call WriteDb again to publish a newer file; with the old one in place, CREATE
    // TABLE would fail.
    std::filesystem::remove(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    for (const char* t : {"puzzles", "puzzles_hard"}) {
      const std::string sql = std::string("CREATE TABLE ") + t + " (id INTEGER PRIMARY KEY, pack INT, m INT, p TEXT, pid INT, r INT)";
      ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    auto insert = [&](const char* table, const Row& r) {
      sqlite3_stmt* s = nullptr;
      const std::string sql = std::string("INSERT INTO ") + table + " (pack, m, p, pid, r) VALUES (?, ?, ?, ?, ?)";
      ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK);
      sqlite3_bind_int(s, 1, r.pack);
      sqlite3_bind_int(s, 2, r.minMove);
      // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
      sqlite3_bind_text(s, 3, r.position.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(s, 4, r.puzzleId);
      sqlite3_bind_int(s, 5, r.rewardNum);
      ASSERT_EQ(sqlite3_step(s), SQLITE_DONE);
      sqlite3_finalize(s);
    };
    for (const Row& r : rows) insert("puzzles", r);
    for (const Row& r : hardRows) insert("puzzles_hard", r);
    sqlite3_close(db);
  }

  std::filesystem::path assets;
};
