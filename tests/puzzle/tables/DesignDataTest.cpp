// The shipped design data checked against itself: the level table, the cat tables and the
// generated puzzle database.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "platform/engine/Engine.h"
#include "puzzle/board/Puzzle.h"
#include "puzzle/tables/TableCat.h"
#include "puzzle/tables/TableCatItem.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "tests/support/EngineFixture.h"

namespace {

// Loads the shipped tables before each test and keeps plain pointers to the shared instances,
// which the fixture does not own. The assertions in SetUp are fatal, and GoogleTest skips the test
// body after a fatal failure there, so the tests can query the tables without checking that they
// loaded.
class DesignDataTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    levels = TableLevelPack::instance();
    cats = TableCat::instance();
    items = TableCatItem::instance();
    puzzles = TablePuzzle::instance();
    levels->Init();
    cats->Init();
    items->Init();
    puzzles->Init("puzzles.db", false);
    ASSERT_TRUE(puzzles->IsInit());
    ASSERT_GT(levels->GetLevelCount(), 0);
  }
  TableLevelPack* levels = nullptr;
  TableCat* cats = nullptr;
  TableCatItem* items = nullptr;
  TablePuzzle* puzzles = nullptr;
};

}  // namespace

TEST_F(DesignDataTest, LevelTableHasTheLevelsTheGameNeeds) {
  const std::vector<int> home = levels->GetNomalLevelIDs();
  ASSERT_GE(home.size(), 20u);
  // Home level IDs must run 1, 2, 3 and so on without a gap.
  for (size_t i = 0; i < home.size(); ++i) EXPECT_EQ(home[i], static_cast<int>(i) + 1);
  EXPECT_FALSE(levels->GetLevelIds("hard").empty());
  EXPECT_EQ(levels->GetTravelLevelIDs(), (std::vector<int>{101, 102}));
  for (int id : levels->GetTravelLevelIDs()) {
    EXPECT_EQ(levels->GetData(id).UnlockType, "coin");
    EXPECT_GT(levels->GetData(id).UnlockValue, 0);
  }
  EXPECT_NO_THROW(levels->GetData(500000));
  EXPECT_EQ(levels->GetData(1).UnlockType, "none");
}

TEST_F(DesignDataTest, EveryLevelNamesWhatExists) {
  for (const auto& d : levels->GetAllDatas()) {
    SCOPED_TRACE("level " + std::to_string(d.ID));
    EXPECT_FALSE(d.Title_L10.empty());
    EXPECT_FALSE(d.Bgm.empty());
    EXPECT_GT(d.BgID, 0);
    EXPECT_FALSE(d.Blocks.empty());
    EXPECT_FALSE(d.FixedBlock.empty());
    EXPECT_TRUE(d.UnlockType == "none" || d.UnlockType == "paw" || d.UnlockType == "coin");
    // A level reaches its puzzles through DbPack: the pack must hold 20 to 40 of them, numbered
    // from 1.
    EXPECT_GE(puzzles->GetPuzzelCount(d.DbPack), 20);
    EXPECT_LE(puzzles->GetPuzzelCount(d.DbPack), 40);
    EXPECT_EQ(puzzles->GetStartPuzzleID(d.DbPack), 1);
    for (int cat : d.GetCats()) EXPECT_TRUE(cats->Has(cat)) << "cat " << cat;
    for (int box : d.GetCushions()) {
      // Fatal, because GetData throws for an ID that the table lacks.
      ASSERT_TRUE(items->Has(box)) << "cushion " << box;
      EXPECT_EQ(items->GetData(box).Type, "Box") << box;
    }
  }
  // GetAllDatas leaves the daily level out, so its pack is checked on its own.
  const auto daily = levels->GetData(500000);
  EXPECT_GE(puzzles->GetPuzzelCount(daily.DbPack), 20);
}

TEST_F(DesignDataTest, PawThresholdsAreReachableWithTheStarsOfEarlierLevels) {
  int stars = 0;  // three stars per stage of every home level before this one
  for (int id : levels->GetNomalLevelIDs()) {
    const auto d = levels->GetData(id);
    if (d.UnlockType == "paw") {
      EXPECT_GT(d.UnlockValue, 0) << id;
      // The threshold is compared before this level's own stars are added. If the first level has
      // 20 puzzles, the second may ask for at most 3 * 20 = 60.
      EXPECT_LE(d.UnlockValue, stars) << id;
    }
    stars += 3 * puzzles->GetPuzzelCount(d.DbPack);
  }
}

TEST_F(DesignDataTest, CatsArriveAtASteadyPace) {
  const std::vector<int> ids = cats->GetCatIds();
  ASSERT_GE(ids.size(), 20u);
  std::vector<int> paw;
  for (int id : ids) {
    const std::string type = cats->GetObtainType(id);
    // True when the type starts with "cat_"; the rest is the ID of the cat that must be raised, so
    // "cat_5" requires cat 5 to exist.
    if (type.rfind("cat_", 0) == 0) {
      EXPECT_TRUE(cats->Has(std::stoi(type.substr(4)))) << id;
      EXPECT_LE(cats->GetObtainValue(id), 10) << "cat levels stop at 10";
    } else {
      EXPECT_EQ(type, "paw") << id;
      paw.push_back(cats->GetObtainValue(id));
    }
    EXPECT_GT(cats->GetLevelUpValue(id), 0) << id;
  }
  ASSERT_GE(paw.size(), 2u);
  for (size_t i = 1; i < paw.size(); ++i) {
    // Thresholds must rise strictly in the order of GetCatIds, by no more than twice the first
    // gap: after 10 and 25, each later gap may be 1 to 30. The index in the failure text is a
    // position in the paw list, not a cat ID.
    const int gap = paw[i] - paw[i - 1];
    EXPECT_GT(gap, 0) << "cat " << i;
    EXPECT_LE(gap, 2 * (paw[1] - paw[0])) << "cat " << i;
  }
}

TEST_F(DesignDataTest, ItemTableHoldsIdsOneToSeventySixWithTheBasicCushion) {
  std::set<std::string> types, obtains;
  for (int id = 1; id <= 76; ++id) {
    ASSERT_TRUE(items->Has(id)) << id;
    types.insert(items->GetData(id).Type);
    obtains.insert(items->GetData(id).ObtainType);
  }
  EXPECT_EQ(items->GetData(26).Type, "Box");
  // Comparing whole sets catches an unknown type as well as one that no item uses.
  EXPECT_EQ(types, (std::set<std::string>{"Box", "Body", "Face", "Glass", "Sticker"}));
  EXPECT_EQ(obtains, (std::set<std::string>{"Coin", "CatCount", "ClearCount"}));
  // An item missing from both lists, or present in both, would change this sum.
  EXPECT_EQ(items->GetItemIds_Prop().size() + items->GetItemIds_Sticker().size(), 76u);
}

TEST_F(DesignDataTest, EveryPuzzleIsSolvableInItsStoredMinimum) {
  // Every record loaded as a board: none was reported bad (a block off the grid, say).
  EXPECT_EQ(CountLogs("[TablePuzzle] Init::", engine::LogType::Error), 0);
  // Shared by all packs, so a position repeated in another pack is caught too.
  std::set<std::string> positions;
  std::map<std::string, std::vector<int>> movesByType;  // first and last stage minima per level, by type
  int total = 0, rewards = 0, withFixed = 0;
  for (const auto& [pack, list] : puzzles->Packs()) {
    for (size_t i = 0; i < list.size(); ++i) {
      const auto& info = list[i];
      SCOPED_TRACE("pack " + std::to_string(pack) + " puzzle " + std::to_string(info.puzzleID));
      // Puzzle IDs must follow list order from 1, which lets other code walk a pack by counting.
      ASSERT_EQ(info.puzzleID, static_cast<int>(i) + 1);
      const Board board = info.CreateBoard();
      EXPECT_EQ(board.Blocks()[0].Row(), 2);
      // Block 0 is the player. At column 5 or beyond the board counts as solved with no moves, so
      // a stage has to start before that.
      EXPECT_LT(board.Blocks()[0].Column(), 5);
      EXPECT_TRUE(positions.insert(board.ID()).second) << "repeated position";
      const auto solution = Puzzle::FindSolutionBFS(board);
      ASSERT_TRUE(solution.has_value());
      // A breadth-first search finds the fewest moves, so the stored minimum must equal its count
      // and not just be reachable.
      EXPECT_EQ(solution->MoveCount, info.minMove);
      // Adds one per fixed block, so this counts blocks rather than boards.
      for (const Block& b : board.Blocks()) withFixed += b.BlockType() == Korvi::BlockType::obstacleFixed;
      rewards += info.rewardNum != 0;
      ++total;
    }
  }
  EXPECT_GE(total, 600);
  EXPECT_GT(rewards, 0);
  EXPECT_GT(withFixed, 0);
}

TEST_F(DesignDataTest, MinimumMovesRiseThroughTheGame) {
  const auto normal = levels->GetLevelIds("normal");
  ASSERT_GE(normal.size(), 2u);
  // Collects a level's minimum moves in stage order; index 0 is puzzle 1 of its pack.
  auto movesOf = [&](int level) {
    std::vector<int> m;
    const int pack = levels->GetLevelPack(level);
    for (int id = 1; id <= puzzles->GetPuzzelCount(pack); ++id) m.push_back(puzzles->GetMinMove(pack, id));
    return m;
  };
  const auto first = movesOf(normal.front());
  EXPECT_LE(*std::max_element(first.begin(), first.end()), 10);
  // The opening stage has a tighter limit, 4 moves, than the 10 allowed across the first level.
  EXPECT_LE(first.front(), 4);
  const auto last = movesOf(normal.back());
  EXPECT_GT(last.back(), 25);
  for (int level : levels->GetLevelIds("hard")) {
    const auto m = movesOf(level);
    for (int moves : m) EXPECT_GT(moves, 35) << "hard level " << level;
    EXPECT_GE(*std::max_element(m.begin(), m.end()), 45) << "hard level " << level;
  }
  // Within a pack difficulty may wobble, but a stage never gets much easier than the one before.
  for (const auto& [pack, list] : puzzles->Packs()) {
    for (size_t i = 1; i < list.size(); ++i) {
      // The difference is positive when the later stage is easier: 12 then 9 gives 3 and passes,
      // 12 then 8 gives 4 and fails. A rise gives a negative number and passes at any size.
      EXPECT_LE(list[i - 1].minMove - list[i].minMove, 3) << "pack " << pack << " stage " << list[i].puzzleID;
    }
  }
  double previousAverage = 0;
  for (int level : normal) {
    const auto m = movesOf(level);
    // The 0.0 start makes the sum a double, so averages that differ by less than one move still
    // compare correctly.
    const double average = std::accumulate(m.begin(), m.end(), 0.0) / static_cast<double>(m.size());
    // Strictly greater, so two neighbouring normal levels with equal averages fail; the starting 0
    // lets the first level pass with any positive average.
    EXPECT_GT(average, previousAverage) << "level " << level;
    previousAverage = average;
  }
}
