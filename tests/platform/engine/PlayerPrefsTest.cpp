// The preference store: typed entries, persistence, flushing, a kill in the
// middle of saving, and files that are not a usable store.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>
#include <filesystem>
#include <functional>
#include <fstream>

#include "platform/engine/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class PlayerPrefsTest : public EngineTest {
 protected:
  std::string File() const { return dataDir + "/prefs.sqlite"; }
  std::vector<std::string> SetAsideFiles() const {
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator(dataDir))
      if (e.path().filename().string().find("prefs.sqlite.bad-") == 0 &&
          e.path().filename().string().find("-wal") == std::string::npos &&
          e.path().filename().string().find("-shm") == std::string::npos)
        out.push_back(e.path().string());
    return out;
  }
};

}  // namespace

TEST_F(PlayerPrefsTest, TypedEntriesAnswerTheirDefaultForOtherTypes) {
  PlayerPrefs::SetInt("level", 12);
  PlayerPrefs::SetFloat("volume", 0.25f);
  PlayerPrefs::SetString("name", "Momo");
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Momo");
  EXPECT_EQ(PlayerPrefs::GetFloat("level", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("level", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  EXPECT_TRUE(PlayerPrefs::HasKey("name"));
  PlayerPrefs::DeleteKey("name");
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveARestartAndDeletionsToo) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetString("b", "text with 'quotes' and \"more\"; DROP TABLE prefs;");
  PlayerPrefs::SetFloat("c", 3.5f);
  PlayerPrefs::SetInt("gone", 9);
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::DeleteKey("gone");
  PlayerPrefs::Save();
  RestartEngine();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("b"), "text with 'quotes' and \"more\"; DROP TABLE prefs;");
  EXPECT_EQ(PlayerPrefs::GetFloat("c"), 3.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));

  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetInt("after", 2);
  PlayerPrefs::Save();
  RestartEngine();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
}

TEST_F(PlayerPrefsTest, OnlyAChangedValueIsWrittenAgain) {
  PlayerPrefs::SetInt("n", 5);
  PlayerPrefs::SetFloat("f", 0.0f);
  PlayerPrefs::SetString("s", "cushion");
  ASSERT_TRUE(PlayerPrefs::Save());
  struct Case {
    const char* name;
    std::function<void()> set;
    bool changes;
  } cases[] = {
      {"the same int", [] { PlayerPrefs::SetInt("n", 5); }, false},
      {"the same float", [] { PlayerPrefs::SetFloat("f", 0.0f); }, false},
      {"the same text", [] { PlayerPrefs::SetString("s", "cushion"); }, false},
      {"another int", [] { PlayerPrefs::SetInt("n", 6); }, true},
      {"another float", [] { PlayerPrefs::SetFloat("f", 0.5f); }, true},
      {"another text", [] { PlayerPrefs::SetString("s", "cushions"); }, true},
      {"another type", [] { PlayerPrefs::SetString("n", "6"); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    EXPECT_EQ(PlayerPrefs::HasUnsavedChanges(), c.changes);
    ASSERT_TRUE(PlayerPrefs::Save());
  }
  RestartEngine();
  EXPECT_EQ(PlayerPrefs::GetString("n"), "6");
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "cushions");
}

TEST_F(PlayerPrefsTest, AFrameThatChangedAValueFlushesItAtItsEnd) {
  PlayerPrefs::SetInt("x", 5);
  EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
  StepFrames(1);
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  // Read the file directly, behind the store's back.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ivalue FROM prefs WHERE key = 'x'", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 5);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, AKillInTheMiddleOfSavingLeavesTheLastCommittedValues) {
  Engine::Shutdown();
  int pipefd[2];
  ASSERT_EQ(pipe(pipefd), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipefd[0]);
    PlayerPrefs::Open(File());
    for (int i = 1;; ++i) {
      // Three keys that must always agree: a torn save would split them.
      PlayerPrefs::SetInt("counter", i);
      PlayerPrefs::SetString("copy", std::to_string(i));
      PlayerPrefs::SetFloat("half", static_cast<float>(i) / 2);
      if (!PlayerPrefs::Save()) _exit(3);
      if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(4);
    }
  }
  close(pipefd[1]);
  int last = 0, got = 0;
  while (last < 200 && read(pipefd[0], &got, sizeof got) == sizeof got) last = got;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(pipefd[0]);
  ASSERT_TRUE(WIFSIGNALED(status));

  RestartEngine();
  int counter = PlayerPrefs::GetInt("counter");
  EXPECT_GE(counter, last);
  EXPECT_EQ(PlayerPrefs::GetString("copy"), std::to_string(counter));
  EXPECT_EQ(PlayerPrefs::GetFloat("half"), static_cast<float>(counter) / 2);
  EXPECT_TRUE(SetAsideFiles().empty());
}

TEST_F(PlayerPrefsTest, ACorruptOrForeignFileIsSetAsideAndTheStoreStartsEmpty) {
  struct Row {
    const char* name;
    std::function<void(const std::string&)> spoil;
  };
  const std::vector<Row> rows = {
      {"not a database",
       [](const std::string& f) { std::ofstream(f, std::ios::trunc) << "garbage, not SQLite at all"; }},
      {"another program's database",
       [](const std::string& f) {
         std::filesystem::remove(f);
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE scores (v INTEGER); INSERT INTO scores VALUES (1);", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"a damaged page",
       [](const std::string& f) {
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(100);
         std::string junk(3000, '\x5a');
         io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (auto& f : SetAsideFiles()) std::filesystem::remove(f);
    PlayerPrefs::SetInt("before", 1);
    PlayerPrefs::Save();
    Engine::Shutdown();
    std::filesystem::remove(File() + "-wal");
    std::filesystem::remove(File() + "-shm");
    row.spoil(File());
    ClearLogs();
    RestartEngine();
    EXPECT_FALSE(PlayerPrefs::HasKey("before"));
    EXPECT_EQ(SetAsideFiles().size(), 1u);
    EXPECT_EQ(CountLogs("prefs.sqlite.bad-", LogType::Error), 1);
    PlayerPrefs::SetInt("after", 2);
    EXPECT_TRUE(PlayerPrefs::Save());
    RestartEngine();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
    PlayerPrefs::DeleteAll();
  }
}
