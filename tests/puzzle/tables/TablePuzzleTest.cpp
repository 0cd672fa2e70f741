/*
 * Checks how 36-character grids become block tokens, how tokens become a Board, and how both
 * database tables are loaded into packs. Tests on the fixture write a packaged puzzles.db with
 * WriteDb and then call Init, which copies the file to the data folder and reads the copy. Records
 * with bad blocks are checked at two moments: a log line with pack and puzzle id while loading,
 * and std::invalid_argument when the board is asked for. The plain TEST cases use no fixture and
 * call static functions or build a PuzzleInfo by hand.
 */
#include "puzzle/tables/TablePuzzle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Application.h"
#include "puzzle/tables/SQLiteUtil.h"
#include "tests/puzzle/tables/TablesFixture.h"

namespace {

// Builds a 6 by 6 grid in row-major order, index = row * 6 + column: {13, 'X'} is row 2, column 1,
// and converts to "1,2,1,1,2". Cells not named stay '.'. Indices must lie in 0 to 35, since the
// write is unchecked.
std::string Grid(std::initializer_list<std::pair<int, char>> cells) {
  std::string g(36, '.');
  for (auto [i, c] : cells) g[static_cast<size_t>(i)] = c;
  return g;
}

class TablePuzzleTest : public TablesTest {};

}  // namespace

TEST(TablePuzzleGrid, ConvertsGridsToTokens) {
  struct Case {
    const char* name;
    std::string grid;
    std::string tokens;
  };
  // Tokens read column, row, direction (1 horizontal, 0 vertical), block type (0 obstacle, 1
  // player, 2 fixed obstacle), length. In the second case 'C' at 4 covers 4, 10 and 16, and 'X' at
  // 13 covers 13 and 14, so the characters at 10, 14 and 16 give no token.
  const std::vector<Case> cases = {
      {"vertical obstacle then the cat, in reading order", Grid({{4, 'C'}, {13, 'X'}}), "4,0,0,0,3 1,2,1,1,2 "},
      {"cells covered by an earlier block are ignored whatever they hold", Grid({{4, 'C'}, {10, 'X'}, {16, '2'}, {13, 'X'}, {14, 'B'}}),
       "4,0,0,0,3 1,2,1,1,2 "},
      {"fixed obstacle", Grid({{35, '#'}}), "5,5,1,2,1 "},
      {"horizontal length 3 and vertical length 2", Grid({{0, '3'}, {5, 'B'}}), "0,0,1,0,3 5,0,0,0,2 "},
      {"empty grid", Grid({}), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TablePuzzle::ConvertHardPuzzleFormat(c.grid), c.tokens) << c.name;
}

TEST_F(TablePuzzleTest, InvalidGridCharacterIsLoggedAndTheRecordRefused) {
  // The unknown character still yields a token, one of length 0, and the conversion goes on to the
  // 'X' at 13. That zero length is what makes CreateBoard throw below.
  EXPECT_EQ(TablePuzzle::ConvertHardPuzzleFormat(Grid({{0, 'Q'}, {13, 'X'}})), "0,0,0,0,0 1,2,1,1,2 ");
  EXPECT_TRUE(LogContains("Q is invalid character"));
  TablePuzzle::PuzzleInfo info(1, 3, 0, "0,0,0,0,0 1,2,1,1,2 ");
  EXPECT_THROW(info.CreateBoard(), std::invalid_argument);
}

TEST(TablePuzzleRecord, CreateBoardPutsThePlayersBlockFirst) {
  // The player's token stands last and two spaces trail it: the spaces must not count as a fourth
  // block, and the player must move to index 0 while the other two keep their order.
  TablePuzzle::PuzzleInfo info(7, 3, 0, "4,0,0,0,3 0,5,1,0,2 1,2,1,1,2  ");
  EXPECT_EQ(info.blockInfos.size(), 3u);
  const Board b = info.CreateBoard();
  ASSERT_EQ(b.Blocks().size(), 3u);
  EXPECT_EQ(b.Blocks()[0].BlockType(), Korvi::BlockType::player);
  EXPECT_EQ(b.Blocks()[0].Column(), 1);
  EXPECT_EQ(b.Blocks()[0].Row(), 2);
  EXPECT_EQ(b.Blocks()[1].Column(), 4);
  EXPECT_EQ(b.Blocks()[2].Row(), 5);
  EXPECT_EQ(b.HighlightIndex(), -1);
  // The first record has no player block; the second has a token of four fields where five are
  // needed.
  EXPECT_THROW(TablePuzzle::PuzzleInfo(1, 1, 0, "4,0,0,0,3").CreateBoard(), std::invalid_argument);
  EXPECT_THROW(TablePuzzle::PuzzleInfo(1, 1, 0, "1,2,1,1").CreateBoard(), std::invalid_argument);
}

TEST_F(TablePuzzleTest, LoadsBothTablesByColumnPosition) {
  std::vector<Row> rows;
  // Ids run from 101 to 120 with minMove = id - 100, so id 103 must report 3. Only id 105 carries
  // a reward.
  for (int id = 101; id <= 120; ++id) rows.push_back({5, id - 100, "1,2,1,1,2 4,0,0,0,3", id, id == 105 ? 2 : 0});
  rows.push_back({5, 9, "1,2,1,1,2", 0, 0});  // id 0 in the normal table is not loaded
  WriteDb(rows, {{9, 40, Grid({{13, 'X'}, {4, 'C'}}), 0, 1}, {9, 41, Grid({{12, 'X'}, {35, '#'}}), 1, 0}});
  TablePuzzle* table = TablePuzzle::instance();
  table->Init("puzzles.db", false);
  ASSERT_TRUE(table->IsInit());

  EXPECT_EQ(table->GetStartPuzzleID(5), 101);
  EXPECT_EQ(table->GetPuzzelCount(5), 20);
  EXPECT_EQ(table->GetEndPuzzleID(5), 120);
  // An id past the end gives the last record, so 125 gives 120. An id below the first one, such as
  // 100, throws instead.
  EXPECT_EQ(table->GetPuzzleInfo(5, 125).puzzleID, 120);
  EXPECT_EQ(table->GetMinMove(5, 103), 3);
  EXPECT_EQ(table->GetRewardNum(5, 105), 2);
  EXPECT_THROW(table->GetPuzzleInfo(5, 100), std::out_of_range);
  // For a pack that was not loaded, asking for a puzzle throws, while asking for the count answers
  // 0.
  EXPECT_THROW(table->GetPuzzle(6, 1), std::out_of_range);
  EXPECT_EQ(table->GetPuzzelCount(6), 0);

  EXPECT_EQ(table->GetPuzzelCount(9), 2);  // id 0 of the hard table is loaded
  EXPECT_EQ(table->GetStartPuzzleID(9), 0);
  EXPECT_EQ(table->GetMinMove(9, 0), 40);
  // Hard ids start at 0 here, so id 1 is the second grid: the player at index 12 and a fixed
  // obstacle at 35.
  const Board hard = table->GetPuzzle(9, 1);
  ASSERT_EQ(hard.Blocks().size(), 2u);
  EXPECT_EQ(hard.Blocks()[0].BlockType(), Korvi::BlockType::player);
  EXPECT_EQ(hard.Blocks()[1].BlockType(), Korvi::BlockType::obstacleFixed);

  // Each call gives a board of its own.
  Board a = table->GetPuzzle(5, 101);
  // The change to block 0 must stay in this board: the next one built from the same record still
  // has the player at column 1.
  a.AddNewValue(0, 3);
  EXPECT_EQ(table->GetPuzzle(5, 101).Blocks()[0].Column(), 1);
}

TEST_F(TablePuzzleTest, InitLoadsOnceAndReusesTheWritableCopy) {
  WriteDb({{1, 2, "1,2,1,1,2", 1, 0}}, {});
  TablePuzzle* table = TablePuzzle::instance();
  table->Init("puzzles.db", false);
  // The packaged file now holds two puzzles, so a count of 1 after the second Init shows that
  // nothing was loaded again.
  WriteDb({{1, 2, "1,2,1,1,2", 1, 0}, {1, 3, "0,2,1,1,2", 2, 0}}, {});
  table->Init("puzzles.db", false);
  EXPECT_EQ(table->GetPuzzelCount(1), 1);
  // The copy in the data folder is kept: a newer packaged file is not read again.
  EXPECT_EQ(SQLiteUtil::CheckDataFile("puzzles.db"), SQLiteUtil::DataFilePath("puzzles.db"));
  // Reads a whole file as raw bytes. Different contents prove that the data folder still holds the
  // first, one-puzzle version.
  auto bytes = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_NE(bytes(SQLiteUtil::DataFilePath("puzzles.db")), bytes(assets / "StreamingAssets" / "puzzles.db"));
  EXPECT_EQ(SQLiteUtil::GetConnectionString("puzzles.db"), "URI=file:" + SQLiteUtil::DataFilePath("puzzles.db"));
}

TEST_F(TablePuzzleTest, MissingDatabaseIsLoggedWithItsPathAndLeavesNoEmptyCopy) {
  TablePuzzle* table = TablePuzzle::instance();
  table->Init("puzzles.db", false);
  EXPECT_FALSE(table->IsInit());
  EXPECT_EQ(table->GetPuzzelCount(1), 0);
  EXPECT_TRUE(LogContains((assets / "StreamingAssets" / "puzzles.db").string()));
  // An existing copy is kept by CheckDataFile, so an empty file left here would hide the packaged
  // database written next.
  EXPECT_FALSE(std::filesystem::exists(SQLiteUtil::DataFilePath("puzzles.db")));
  // Once the file is there, a later call loads it.
  WriteDb({{1, 2, "1,2,1,1,2", 1, 0}}, {});
  table->Init("puzzles.db", false);
  EXPECT_TRUE(table->IsInit());
  EXPECT_EQ(table->GetPuzzelCount(1), 1);
}

TEST_F(TablePuzzleTest, UnreadableDatabaseKeepsTheGameRunningWithAnEmptyTable) {
  std::ofstream(assets / "StreamingAssets" / "puzzles.db") << "this is not a database";
  TablePuzzle* table = TablePuzzle::instance();
  table->Init("puzzles.db", false);
  EXPECT_FALSE(table->IsInit());
  EXPECT_EQ(table->GetPuzzelCount(1), 0);
  // The copy is made before the content is read, so the error names the path in the data folder,
  // not the packaged one.
  EXPECT_GE(CountLogs(SQLiteUtil::DataFilePath("puzzles.db"), engine::LogType::Error), 1);
}

TEST_F(TablePuzzleTest, BadRecordsAreReportedWithPackAndId) {
  // Four kinds of record: no player block, a good one, a grid with an unknown character (its
  // zero-length token is then refused), and a grid of 2 characters instead of 36.
  WriteDb({{3, 2, "4,0,0,0,3", 1, 0}, {3, 2, "1,2,1,1,2", 2, 0}}, {{4, 30, Grid({{13, 'X'}, {20, 'Z'}}), 1, 0}, {4, 30, "X.", 2, 0}});
  TablePuzzle* table = TablePuzzle::instance();
  table->Init("puzzles.db", false);
  // Bad records do not make the load fail; they only throw when their own board is asked for.
  ASSERT_TRUE(table->IsInit());
  EXPECT_TRUE(LogContains("pack 3 puzzle 1: no player block"));
  EXPECT_TRUE(LogContains("Z is invalid character"));
  EXPECT_TRUE(LogContains("pack 4 puzzle 1: invalid block token"));
  EXPECT_TRUE(LogContains("pack 4 puzzle 2: grid of 2 characters"));
  EXPECT_THROW(table->GetPuzzle(3, 1), std::invalid_argument);
  EXPECT_NO_THROW(table->GetPuzzle(3, 2));
  EXPECT_EQ(table->GetPuzzelCount(3), 2);  // kept, so later ids still find their records
}

TEST_F(TablePuzzleTest, RowsWhoseIdIsOutsideTheTablesRangeAreReportedAndNotLoaded) {
  WriteDb({{5, 2, "1,2,1,1,2", 2147483647, 0}, {6, 2, "1,2,1,1,2", -3, 0}, {7, 2, "1,2,1,1,2", 1, 0},
           {7, 2, "1,2,1,1,2", 2, 0}, {8, 2, "1,2,1,1,2", TablePuzzle::kMaxPuzzleID, 0}},
          {{9, 30, Grid({{13, 'X'}}), 1000000, 0}});
  TablePuzzle* table = TablePuzzle::instance();
  table->Init("puzzles.db", false);
  ASSERT_TRUE(table->IsInit());
  EXPECT_TRUE(LogContains("pack 5 puzzle 2147483647: id outside 0 to 999999, not loaded"));
  EXPECT_TRUE(LogContains("pack 6 puzzle -3: id outside"));
  EXPECT_TRUE(LogContains("pack 9 puzzle 1000000: id outside"));
  for (int pack : {5, 6, 9}) {
    // The refused row was the only one of its pack, so the pack must not exist at all, not even
    // empty. Pack 7 is the ordinary case and pack 8 sits exactly on the upper limit.
    EXPECT_FALSE(table->HasPack(pack)) << pack;
    EXPECT_EQ(table->GetPuzzelCount(pack), 0) << pack;
  }
  EXPECT_EQ(table->GetEndPuzzleID(7), 2);
  EXPECT_EQ(table->GetEndPuzzleID(8), TablePuzzle::kMaxPuzzleID) << "the largest id is in range";
}

TEST_F(TablePuzzleTest, RecordsWithBlocksOffTheGridAreReportedAndRefused) {
  // Columns and rows run from 0 to 5. "5,0,1,0,2" would cover columns 5 and 6, which is refused
  // for an obstacle but accepted for the player's block at "5,2,1,1,2". The player still has to
  // start on the grid, so column 6 is refused. With row 2147483647, adding the length would
  // overflow an int, so the check has to cope with that too.
  struct Case {
    const char* tokens;
    const char* offGrid;  // the token reported, or none when the record loads
  } cases[] = {
      {"1,2,1,1,2 4,9,0,0,3", "4,9,0,0,3"},
      {"1,2,1,1,2 5,0,1,0,2", "5,0,1,0,2"},  // only the player's block may reach past the exit
      {"1,2,1,1,2 0,2147483647,0,0,2", "0,2147483647,0,0,2"},
      {"1,2,1,1,2 0,0,1,0,7", "0,0,1,0,7"},
      {"0,0,0,0,2 6,2,1,1,2", "6,2,1,1,2"},  // the player's block, listed second
      {"5,2,1,1,2 4,0,0,0,3", nullptr},      // the player's block at the exit
      {"1,2,1,1,2 0,0,1,0,6 5,1,0,0,2", nullptr},
  };
  std::vector<Row> rows;
  int id = 0;
  // Ids are given out from 1 in case order; the checking loop below counts the same way to find
  // each record again.
  for (const Case& c : cases) rows.push_back({2, 1, c.tokens, ++id, 0});
  // Hard grids: a horizontal pair in the last column, and the cat at the exit.
  WriteDb(rows, {{4, 30, Grid({{13, 'X'}, {5, '2'}}), 1, 0}, {4, 30, Grid({{17, 'X'}}), 2, 0}});
  TablePuzzle* table = TablePuzzle::instance();
  table->Init("puzzles.db", false);
  ASSERT_TRUE(table->IsInit());
  id = 0;
  for (const Case& c : cases) {
    ++id;
    if (c.offGrid) {
      EXPECT_TRUE(LogContains("pack 2 puzzle " + std::to_string(id) + ": block off the grid \"" + c.offGrid + "\""))
          << c.tokens;
      EXPECT_THROW(table->GetPuzzle(2, id), std::invalid_argument) << c.tokens;
    } else {
      EXPECT_NO_THROW(table->GetPuzzle(2, id)) << c.tokens;
    }
  }
  EXPECT_TRUE(LogContains("pack 4 puzzle 1: block off the grid \"5,0,1,0,2\""));
  EXPECT_THROW(table->GetPuzzle(4, 1), std::invalid_argument);
  // Index 17 is row 2, column 5, so the hard table allows the player's block at the exit as well.
  EXPECT_EQ(table->GetPuzzle(4, 2).Blocks()[0].Column(), 5);
  // Five cases from the normal table and one hard grid. The GetPuzzle calls above threw without
  // logging a second time.
  EXPECT_EQ(CountLogs("block off the grid", engine::LogType::Error), 6);
}

TEST_F(TablePuzzleTest, DeleteOldMakesAFreshCopy) {
  WriteDb({{1, 2, "1,2,1,1,2", 1, 0}}, {});
  // Puts a one-puzzle copy in the data folder. A count of 2 at the end is possible only if Init,
  // called with true, replaces that copy with the newer packaged file.
  SQLiteUtil::CheckDataFile("puzzles.db");
  WriteDb({{1, 2, "1,2,1,1,2", 1, 0}, {1, 3, "0,2,1,1,2", 2, 0}}, {});
  TablePuzzle::instance()->Init("puzzles.db", true);
  EXPECT_EQ(TablePuzzle::instance()->GetPuzzelCount(1), 2);
}

TEST(TablePuzzleReward, ConvertToRewardType) {
  EXPECT_EQ(TablePuzzle::ConvertToRewardType("h"), Korvi::PuzzleRewardType::Hint);
  EXPECT_EQ(TablePuzzle::ConvertToRewardType("c"), Korvi::PuzzleRewardType::Coin);
  // A letter that is not known falls back to Hint instead of throwing.
  EXPECT_EQ(TablePuzzle::ConvertToRewardType("x"), Korvi::PuzzleRewardType::Hint);
  // A name that climbs out of the data folder is refused, not turned into a path.
  EXPECT_THROW(SQLiteUtil::DataFilePath("../escape.db"), std::invalid_argument);
}
