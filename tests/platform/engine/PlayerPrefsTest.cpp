// The preference store: typed entries, persistence, flushing, a kill in the
// middle of saving, and files that are not a usable store.

#include <signal.h>
#include <sys/resource.h>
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

// Gives the tests a view of the store from outside: its database file in dataDir, and the files
// that were moved away from it because they could not be used.
class PlayerPrefsTest : public EngineTest {
 protected:
  std::string File() const { return dataDir + "/prefs.sqlite"; }
  // Matches on the start of the file name and leaves out names holding "-wal" or "-shm", so a
  // database set aside together with its side files still counts as one.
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
  // "level" holds the int 12, so a float read answers the default passed in, -1, and not 12
  // converted to a float.
  EXPECT_EQ(PlayerPrefs::GetFloat("level", -1.0f), -1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("level", "none"), "none");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
  EXPECT_TRUE(PlayerPrefs::HasKey("name"));
  PlayerPrefs::DeleteKey("name");
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

TEST_F(PlayerPrefsTest, SavedValuesSurviveARestartAndDeletionsToo) {
  PlayerPrefs::SetInt("a", 1);
  // The quotes and the SQL text must come back unchanged, which fails if a value is ever pasted
  // into a statement as it stands.
  PlayerPrefs::SetString("b", "text with 'quotes' and \"more\"; DROP TABLE prefs;");
  PlayerPrefs::SetFloat("c", 3.5f);
  PlayerPrefs::SetInt("gone", 9);
  EXPECT_TRUE(PlayerPrefs::Save());
  // The first save has already put "gone" in the file, so this deletion has to reach the file too,
  // or the key would return after the restart.
  PlayerPrefs::DeleteKey("gone");
  PlayerPrefs::Save();
  RestartEngine();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
  EXPECT_EQ(PlayerPrefs::GetString("b"), "text with 'quotes' and \"more\"; DROP TABLE prefs;");
  EXPECT_EQ(PlayerPrefs::GetFloat("c"), 3.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));

  // Emptying and a new entry go into the same save: the clearing must remove "a" from the file
  // without taking "after" with it.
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
  // Saving first gives a clean start, so that HasUnsavedChanges below answers for the one set call
  // of each row.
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
  // The rows run in order on the same store and build on each other: "n" goes from int 5 to int 6
  // and then to the text "6", which counts as a change because the type differs.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.set();
    EXPECT_EQ(PlayerPrefs::HasUnsavedChanges(), c.changes);
    // Clears the unsaved state for the next row; without it a row that changes nothing would still
    // see the change of the row before.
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
  // Save is not called here, so only the end of the frame can have written the value.
  StepFrames(1);
  EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
  // Read the file directly, behind the store's back.
  sqlite3* db = nullptr;
  // A second connection sees only what has been committed, so finding the row proves that the flag
  // was not merely cleared.
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT ivalue FROM prefs WHERE key = 'x'", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 5);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, ADeferredWriteIsMadeOnceBeforeItsKeysAreTouchedOrTheStoreSaves) {
  // Whatever comes first after a deferred write must find the store as though it had been
  // written at once: a read or write of one of its keys, a save, the end of the frame.
  struct Case {
    const char* name;
    std::function<void()> touch;
    // Counted straight after the touch, before the checks that read "list" and so set off a write
    // that is still waiting.
    int runs;              // times the deferred write ran by then
    const char* listAfter;  // "list" when read next; nullptr: missing
  } cases[] = {
      {"reading its first key", [] { PlayerPrefs::GetString("list"); }, 1, "late"},
      {"asking for its second key", [] { PlayerPrefs::HasKey("list tag"); }, 1, "late"},
      {"writing its key", [] { PlayerPrefs::SetString("list", "direct"); }, 1, "direct"},
      {"deleting its key", [] { PlayerPrefs::DeleteKey("list"); }, 1, nullptr},
      {"touching another key", [] { PlayerPrefs::SetInt("other", 1); }, 0, "late"},
      {"emptying the store", [] { PlayerPrefs::DeleteAll(); }, 0, nullptr},
      {"a save", [] { PlayerPrefs::Save(); }, 1, "late"},
      {"the end of the frame", [this] { StepFrames(1); }, 1, "late"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("list", "early");
    ASSERT_TRUE(PlayerPrefs::Save());
    int runs = 0, replacedRuns = 0;
    // Registered for the same keys as the next one, which replaces it; this one must therefore
    // never run.
    PlayerPrefs::WriteLater({"list", "list tag"}, [&] { ++replacedRuns; });
    // The body sets the very keys it is registered for, so those calls must not start it a second
    // time.
    PlayerPrefs::WriteLater({"list", "list tag"}, [&] {
      ++runs;
      PlayerPrefs::SetString("list", "late");
      PlayerPrefs::SetString("list tag", "tag");
    });
    // A waiting write counts as an unsaved change although no value has been set since the save.
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    c.touch();
    // Must come before the HasKey call below. In the "touching another key" row runs is 0 here,
    // and HasKey("list") then makes the write run, which is why "late" is found. In the "writing
    // its key" row the deferred write goes first and "direct" replaces its value; the other order
    // would leave "late".
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(replacedRuns, 0);
    EXPECT_EQ(PlayerPrefs::HasKey("list"), c.listAfter != nullptr);
    if (c.listAfter) {
      EXPECT_EQ(PlayerPrefs::GetString("list"), c.listAfter);
    }
    ASSERT_TRUE(PlayerPrefs::Save());
    // The save has run whatever was still waiting, so a second run would show here. After
    // DeleteAll the count stays 0, as emptying the store drops the waiting write.
    EXPECT_LE(runs, 1) << "ran again";
  }
  // What the frame's end wrote is in the file, read behind the store's back.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // Each row begins by emptying the store, so this entry can only come from the last row.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT svalue FROM prefs WHERE key = 'list tag'", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "tag");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, AKillInTheMiddleOfSavingLeavesTheLastCommittedValues) {
  // Closes the database before the fork, since an SQLite connection must not be carried into a
  // child process.
  Engine::Shutdown();
  // The child sends each number through the pipe once its save has succeeded, so the parent knows
  // a value that must be in the file.
  int pipefd[2];
  ASSERT_EQ(pipe(pipefd), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipefd[0]);
    PlayerPrefs::Open(File());
    // Has no end of its own: the child leaves by the parent's SIGKILL, or by _exit when a save or
    // a pipe write fails.
    for (int i = 1;; ++i) {
      // Three keys that must always agree: a torn save would split them.
      PlayerPrefs::SetInt("counter", i);
      PlayerPrefs::SetString("copy", std::to_string(i));
      PlayerPrefs::SetFloat("half", static_cast<float>(i) / 2);
      if (!PlayerPrefs::Save()) _exit(3);
      if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(4);
    }
  }
  // With the parent's copy of the write end closed, read reports the end of the pipe if the child
  // dies early; otherwise it would block for good.
  close(pipefd[1]);
  int last = 0, got = 0;
  while (last < 200 && read(pipefd[0], &got, sizeof got) == sizeof got) last = got;
  // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up the save it is in.
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(pipefd[0]);
  // Fails if the child left by itself with code 3 or 4, in which case nothing was interrupted.
  ASSERT_TRUE(WIFSIGNALED(status));

  RestartEngine();
  int counter = PlayerPrefs::GetInt("counter");
  // The child may have committed more saves than the parent read: last can be 200 while the file
  // holds 203. A smaller counter would mean a reported save was lost.
  EXPECT_GE(counter, last);
  EXPECT_EQ(PlayerPrefs::GetString("copy"), std::to_string(counter));
  EXPECT_EQ(PlayerPrefs::GetFloat("half"), static_cast<float>(counter) / 2);
  EXPECT_TRUE(SetAsideFiles().empty());
}

TEST_F(PlayerPrefsTest, ACorruptOrForeignFileIsSetAsideAndTheStoreStartsEmpty) {
  struct Row {
    const char* name;
    // Gets the path of the closed store file and makes it unusable in the row's own way.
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
         // A sound SQLite file, but without the prefs table, so being able to open it is not
         // enough to accept it.
         sqlite3_exec(db, "CREATE TABLE scores (v INTEGER); INSERT INTO scores VALUES (1);", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"a damaged page",
       [](const std::string& f) {
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         // Skips the 100-byte SQLite header, so the file still looks like a database at its start
         // and the damage shows only when its content is read.
         io.seekp(100);
         std::string junk(3000, '\x5a');
         io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Removes what the previous row left, so that the count of one below belongs to this row.
    for (auto& f : SetAsideFiles()) std::filesystem::remove(f);
    PlayerPrefs::SetInt("before", 1);
    PlayerPrefs::Save();
    Engine::Shutdown();
    // The side files must go as well, or SQLite could restore good pages from a leftover log over
    // the spoiled ones.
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

namespace {

// Fills a store the game wrote, and closes it as the game does at its end.
void WriteStore() {
  PlayerPrefs::SetInt("stars", 3);
  PlayerPrefs::SetString("name", "Momo");
  // A failed ASSERT leaves only this function, so the caller wraps the call in
  // ASSERT_NO_FATAL_FAILURE to stop as well.
  ASSERT_TRUE(PlayerPrefs::Save());
  Engine::Shutdown();
}

}  // namespace

// A disk that is full or cannot take the store's side files is no damage of
// the store: it stays where it is, its values are read, the game plays on
// without saving, and the next run with room saves again.
TEST_F(PlayerPrefsTest, AStoreThatCannotBeWrittenIsReadLeftInPlaceAndNeverSetAside) {
  struct Case {
    const char* name;
    bool inChild;  // the condition is a process limit: tried in a child process
    // spoil brings the condition about and mend takes it away; the process limit needs no mending,
    // as it ends with the child.
    std::function<void(const std::string&)> spoil, mend;
  };
  const std::vector<Case> cases = {
      {"the write-ahead log cannot be made", false,
       [](const std::string& f) { std::filesystem::create_directory(f + "-wal"); },
       [](const std::string& f) { std::filesystem::remove(f + "-wal"); }},
      {"no file may grow (a full disk)", true,
       [](const std::string&) {
         ::signal(SIGXFSZ, SIG_IGN);
         // With a limit of 0 no write can make a file longer. SIGXFSZ is ignored above so that
         // such a write fails with an error and does not kill the process.
         rlimit none{0, 0};
         ::setrlimit(RLIMIT_FSIZE, &none);
       },
       [](const std::string&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestartEngine();
    ASSERT_NO_FATAL_FAILURE(WriteStore());
    // Answers a number because a failed expectation in the child would not reach the parent, while
    // an exit status does. 0 is success, and 10 to 13 tell which step failed.
    auto check = [this, &c]() -> int {
      c.spoil(File());
      // WriteStore has shut the engine down, so the store is opened directly, with the condition
      // already in force.
      PlayerPrefs::Open(File());
      if (PlayerPrefs::GetInt("stars") != 3 || PlayerPrefs::GetString("name") != "Momo") return 10;
      if (PlayerPrefs::CanSave()) return 11;
      PlayerPrefs::SetInt("stars", 4);
      if (PlayerPrefs::Save() || PlayerPrefs::CanSave()) return 12;
      PlayerPrefs::Close();
      return SetAsideFiles().empty() ? 0 : 13;
    };
    if (c.inChild) {
      pid_t child = fork();
      ASSERT_GE(child, 0);
      // _exit ends the child here, without running the remaining tests or the exit handlers copied
      // from the parent.
      if (child == 0) _exit(check());
      int status = 0;
      waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 0);
    } else {
      ClearLogs();
      EXPECT_EQ(check(), 0);
      // Logs are checked only in this branch, since those of a child stay in the child's memory.
      EXPECT_EQ(CountLogs("moved"), 0);
      EXPECT_EQ(CountLogs("cannot be opened for writing", LogType::Error), 1);
    }
    c.mend(File());
    RestartEngine();
    EXPECT_TRUE(SetAsideFiles().empty());
    // The 4 set inside check lived only in memory, so the file still holds the 3 from WriteStore.
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 3) << "the store is the one the game wrote last";
    EXPECT_TRUE(PlayerPrefs::CanSave());
    PlayerPrefs::SetInt("stars", 5);
    EXPECT_TRUE(PlayerPrefs::Save());
  }
}

TEST_F(PlayerPrefsTest, AnUnreadableRowIsSkippedAndAnEmptyFileIsLoggedAsAnEmptyStore) {
  Engine::Shutdown();
  // The file is built by hand because the test needs a row whose key is NULL.
  std::filesystem::remove(File());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  // A text primary key takes a NULL where NOT NULL is missing: a writer of
  // another version, or a repaired file, may leave such a row.
  ASSERT_EQ(sqlite3_exec(db,
                         "PRAGMA application_id = 1129531470; "
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, ivalue INTEGER, "
                         "fvalue REAL, svalue TEXT); "
                         "INSERT INTO prefs VALUES (NULL, 0, 1, NULL, NULL); "
                         "INSERT INTO prefs VALUES ('stars', 0, 3, NULL, NULL);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  ClearLogs();
  RestartEngine();
  EXPECT_EQ(PlayerPrefs::GetInt("stars"), 3);
  // The NULL key costs only its own row: "stars" is loaded, and the file stays in place and can be
  // saved to.
  EXPECT_EQ(CountLogs("unreadable row", LogType::Warning), 1);
  EXPECT_TRUE(SetAsideFiles().empty());
  EXPECT_TRUE(PlayerPrefs::CanSave());

  Engine::Shutdown();
  // Cuts the file to zero bytes, which SQLite takes for a new, empty database; it therefore earns
  // a warning and is not moved away.
  std::ofstream(File(), std::ios::trunc).close();
  ClearLogs();
  RestartEngine();
  EXPECT_EQ(CountLogs("is empty", LogType::Warning), 1);
  EXPECT_EQ(CountLogs("moved"), 0);
  PlayerPrefs::SetInt("after", 1);
  EXPECT_TRUE(PlayerPrefs::Save());
}
