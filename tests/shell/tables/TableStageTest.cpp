/*
 * Checks how stage progress is unlocked, merged, totalled and saved, using a real SQLite puzzle
 * file and the real user storage. The fixture builds that file in the test's own data folder
 * before the tables load it. Tests either change progress through TableStage, or put a raw saved
 * text into UserStorage and call Init again, since Init is what turns saved texts into stage
 * state. A saved text is six pieces split by '|', starting with cleared, played, stars and moves.
 */
#include "shell/tables/TableStage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/storage/UserStorage.h"
#include "tests/support/EngineFixture.h"

using Korvi::GameClearResult;

namespace {

// Levels 1 and 2 of the shipped level table, with small packs of our own:
// the level table's pack of level 1 gets puzzles 1 to 4, level 2's gets 1 to 3.
class TableStageTest : public EngineTest {
 protected:
  // The order matters: the base SetUp creates dataDir and starts the engine, the level table
  // supplies the pack numbers that the rows need, and the file has to exist before TablePuzzle is
  // given its name. TableStage comes last because it is built on both tables.
  void SetUp() override {
    EngineTest::SetUp();
    TableLevelPack::instance()->Init();
    packOf1 = TableLevelPack::instance()->GetLevelPack(1);
    packOf2 = TableLevelPack::instance()->GetLevelPack(2);
    WriteDatabase({{packOf1, 4}, {packOf2, 3}});
    TablePuzzle::instance()->Init("puzzles.db", false);
    TableStage::instance()->Init();
  }

  // Takes pairs of pack number and puzzle count. The pair {packOf1, 4} becomes four rows with
  // puzzle_id 1 to 4, all with the same position and a min_move of 5.
  void WriteDatabase(const std::vector<std::pair<int, int>>& packs) {
    std::string path = (std::filesystem::path(dataDir) / "puzzles.db").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string sql;
    // Both tables are created, but only puzzles gets rows; puzzles_hard stays empty.
    for (const char* t : {"puzzles", "puzzles_hard"})
      sql += std::string("CREATE TABLE ") + t +
             " (id INTEGER PRIMARY KEY, pack INTEGER, min_move INTEGER, position TEXT, puzzle_id INTEGER, reward_num "
             "INTEGER);";
    for (auto [pack, count] : packs)
      for (int p = 1; p <= count; ++p)
        sql += "INSERT INTO puzzles (pack, min_move, position, puzzle_id, reward_num) VALUES (" + std::to_string(pack) +
               ", 5, '0,2,0,1,2', " + std::to_string(p) + ", 0);";
    // sqlite3_exec runs the whole semicolon-separated script in one call.
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }

  TableStage& table() { return *TableStage::instance(); }
  int packOf1 = 0, packOf2 = 0;
};

TEST_F(TableStageTest, FreshInstallUnlocksOnlyTheFirstStageOfTheFirstLevel) {
  EXPECT_FALSE(table().IsLocked(1, 1));
  EXPECT_TRUE(table().IsLocked(1, 2));
  EXPECT_TRUE(table().IsLocked(2, 1));
  EXPECT_TRUE(table().IsFirstPlay(1, 1));
  EXPECT_EQ(table().GetNonClearedPuzzleID(1), 1);
  // Level 1 has puzzles 1 to 4, so 5 is the first number past its end.
  EXPECT_FALSE(table().HasData(1, 5));
}

TEST_F(TableStageTest, ClearsKeepTheBestStarsMovesAndPerfect) {
  struct Clear {
    int stars, moves;
    GameClearResult result;
  };
  // No single clear is best at everything: the perfect comes first, the best stars and moves
  // second, and the worst values last. A plain overwrite would leave 1 star and 20 moves.
  const Clear clears[] = {{2, 15, GameClearResult::perfect}, {3, 12, GameClearResult::great},
                          {1, 20, GameClearResult::good}};
  for (const auto& c : clears) table().SetStageClear(1, 1, c.stars, c.moves, c.result);
  EXPECT_EQ(table().GetStarNum(1, 1), 3);
  EXPECT_EQ(table().GetBestMoves(1, 1), 12);
  EXPECT_TRUE(table().IsPerfect(1, 1));
  EXPECT_FALSE(table().IsLocked(1, 2));  // the next stage opened
  EXPECT_TRUE(table().IsFirstPlay(1, 1));  // a clear does not touch the played flag
  // The total takes the stage's best, 3, and not the sum of the three clears, 6.
  EXPECT_EQ(UserStorage::TotalStar(), 3);
  EXPECT_EQ(UserStorage::TotalPerfect(), 1);
  EXPECT_EQ(table().GetNonClearedPuzzleID(1), 2);
}

TEST_F(TableStageTest, ClearingTheLastStageUnlocksNothingAndDoesNotFail) {
  // Stage 3 is the last of level 2, so there is no stage 4 to open. The clear is recorded although
  // stage 1 of that level is still locked.
  table().SetStageClear(2, 3, 2, 9, GameClearResult::great);
  EXPECT_TRUE(table().IsCleared(2, 3));
  EXPECT_EQ(table().GetClearedStageNum(2), 1);
  EXPECT_TRUE(table().IsLocked(2, 1));
}

TEST_F(TableStageTest, StarTotalsCountOnlyClearedStages) {
  UserStorage::SetRawStageData(1, 2, "0|0|3|0|1|0");  // stars but not cleared
  UserStorage::SetRawStageData(2, 1, "1|0|2|7|0|0");
  // Init reads the texts again; without it the tables would still hold the state from SetUp.
  table().Init();
  EXPECT_EQ(table().GetTotalMyStarNum(1), 0);
  EXPECT_EQ(table().GetTotalMyStarNum(2), 2);
  EXPECT_EQ(table().GetTotalMyPerfectCount(), 1);
  UserStorage::UpdateTotalMyStarNum();
  // Only the cleared stage counts, which gives 2 and not 3 + 2 = 5.
  EXPECT_EQ(UserStorage::TotalStar(), 2);
}

TEST_F(TableStageTest, SavedTextsAreReadBack) {
  table().SetPlayed(1, 3);
  EXPECT_EQ(UserStorage::GetRawStageData(1, 3), "0|1|0|0|0|0");
  // 2147483647 is the largest 32-bit int, the upper edge of what a moves piece may hold.
  UserStorage::SetRawStageData(1, 4, "1|0|3|2147483647|1|1");
  table().Init();
  EXPECT_FALSE(table().IsFirstPlay(1, 3));
  EXPECT_TRUE(table().IsCleared(1, 4));
  EXPECT_FALSE(table().IsLocked(1, 4));
  EXPECT_EQ(table().GetStarNum(1, 4), 3);
  EXPECT_EQ(table().GetBestMoves(1, 4), 2147483647);
}

TEST_F(TableStageTest, AnUnreadableSavedTextFallsBackToTheDefaults) {
  // Malformed, or a piece out of its range: flags 0 or 1, stars 0 to 3, moves from 0.
  const char* unreadable[] = {
      "1|0|x",        "1|0|3|4|0",    "2|0|1|4|0|1",          "1|2|1|4|0|1", "1|0|1|4|0|-1",         "1|0|4|4|0|0",
      "1|0|-1|4|0|0", "1|0|3|-2|0|0", "1|0|2147483647|4|0|0", "1|0|3|4|9|0", "1|0|3|99999999999|0|0"};
  // Each text is tried twice: Parse has to throw, while Init has to survive the same text, log the
  // level and puzzle, and leave the stage locked and uncleared. Logs are cleared on each pass so
  // that a line from the text before cannot satisfy the check.
  for (const char* text : unreadable) {
    EXPECT_THROW(TableStage::StageData::Parse(text, 2), std::invalid_argument) << text;
    UserStorage::SetRawStageData(1, 2, text);
    ClearLogs();
    table().Init();
    EXPECT_TRUE(table().IsLocked(1, 2)) << text;
    EXPECT_FALSE(table().IsCleared(1, 2)) << text;
    EXPECT_EQ(table().GetTotalMyStarNum(1), 0) << text;
    EXPECT_TRUE(LogContains("[TableStage] Init:: level 1 puzzle 2")) << text;
  }
}

}  // namespace
