/*
 * Feeds small handwritten CSV texts to the parser and to the level, cat and item tables, and
 * checks what their queries return. The parser tests call CSVLoader::Parse on strings; the table
 * tests write a resource, call Init on the table's shared instance and then query it. Because
 * resources are cached, a test that replaces or adds a file after an earlier load may have to
 * clear the cache before calling Init again.
 */
#include <gtest/gtest.h>

#include "platform/engine/Resources.h"
#include "puzzle/tables/CSVLoader.h"
#include "puzzle/tables/TableCat.h"
#include "puzzle/tables/TableCatItem.h"
#include "puzzle/tables/TableLevelPack.h"
#include "tests/puzzle/tables/TablesFixture.h"

namespace {

class CSVTablesTest : public TablesTest {};

// The column order must match the fields that Level() writes, since a value gets its name from its
// position.
const char* kLevelHeader = "ID,Type,Title,Title_L10,Cats,BgID,DbTable,DbPack,Blocks,FixedBlock,UnlockType,UnlockValue,Bgm,Box\n";

// Builds one row whose DbPack equals its id. Level(3, "hard", "4|5") gives
// "3,hard,T,@L,4|5,1,puzzles,3,T1_Wood,Fixed_001,none,0,BGM_Main,26"; a bar separates the entries
// of a list inside one field.
std::string Level(int id, const char* type, const char* cats = "1", const char* box = "26") {
  return std::to_string(id) + "," + type + ",T,@L," + cats + ",1,puzzles," + std::to_string(id) + ",T1_Wood,Fixed_001,none,0,BGM_Main," +
         box + "\n";
}

}  // namespace

TEST(CSVLoaderParse, LinesHeadersAndFields) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> headers;
    std::vector<std::vector<std::pair<std::string, std::string>>> records;
  };
  const std::vector<Case> cases = {
      {"last line ends with a line feed", "ID,Type\n1,a\n2,b\n", {"ID", "Type"}, {{{"ID", "1"}, {"Type", "a"}}, {{"ID", "2"}, {"Type", "b"}}}},
      {"carriage returns end lines too", "ID,Type\r1,a\r", {"ID", "Type"}, {{{"ID", "1"}, {"Type", "a"}}}},
      {"carriage-return line-feed pairs are one line end", "ID,Type\r\n1,a\r\n2,b\r\n", {"ID", "Type"},
       {{{"ID", "1"}, {"Type", "a"}}, {{"ID", "2"}, {"Type", "b"}}}},
      {"extra pieces are dropped", "ID,Type\n1,a,zzz\n", {"ID", "Type"}, {{{"ID", "1"}, {"Type", "a"}}}},
      {"the first column of a repeated header wins", "ID,ID\n1,2\n", {"ID", "ID"}, {{{"ID", "1"}}}},
      {"headers are kept exactly", " ID ,Type\n1,a\n", {" ID ", "Type"}, {{{" ID ", "1"}, {"Type", "a"}}}},
      {"header only", "ID,Type\n", {"ID", "Type"}, {}},
  };
  for (const Case& c : cases) {
    const CSVTable t = CSVLoader::Parse(c.text, "Table/Test");
    EXPECT_EQ(t.m_headers, c.headers) << c.name;
    // Stops here on a different count, as the loop below would otherwise index past the parsed
    // records.
    ASSERT_EQ(t.m_records.size(), c.records.size()) << c.name;
    for (size_t i = 0; i < c.records.size(); ++i) {
      for (const auto& [h, v] : c.records[i]) {
        // GetField returns null for an unknown header, so the pointer is checked before it is
        // read.
        ASSERT_NE(t.m_records[i].GetField(h), nullptr) << c.name;
        EXPECT_EQ(*t.m_records[i].GetField(h), v) << c.name;
      }
    }
  }
  EXPECT_EQ(CSVLoader::Parse("ID,Type\n1,a\n", "x").m_records[0].GetField("Missing"), nullptr);
}

TEST(CSVLoaderParse, ShortLineFailsNamingPathAndLine) {
  try {
    CSVLoader::Parse("ID,Type\n1,a\n\n2,b\n", "Table/Broken");
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("Table/Broken line 3"), std::string::npos) << e.what();
  }
}

TEST_F(CSVTablesTest, LevelTableKeepsFirstOrderAndLogsDuplicates) {
  WriteResource("Table/LevelPackTable", std::string(kLevelHeader) + Level(3, "normal", "1") + Level(1, "normal") +
                                            Level(3, "hard", "4|5"));
  TableLevelPack* t = TableLevelPack::instance();
  t->Init();
  // ID 3 appears first and last in the file. It keeps the place of its first row but takes the
  // values of its last, hence the order 3, 1 with type "hard" and cats 4 and 5.
  EXPECT_EQ(t->GetAllLevelIdsExceptDaily(), (std::vector<int>{3, 1}));
  EXPECT_EQ(t->GetLevelType(3), "hard");
  EXPECT_EQ(t->GetCatIDs(3), (std::vector<int>{4, 5}));
  EXPECT_EQ(CountLogs("중복된 ID: 3", engine::LogType::Error), 1);
}

TEST_F(CSVTablesTest, LevelQueries) {
  WriteResource("Table/LevelPackTable", std::string(kLevelHeader) + Level(5, "normal", "7") + Level(2, "normal") +
                                            Level(102, "travel") + Level(3, "hard") + Level(101, "travel") +
                                            Level(500000, "daily", "1|2", "26|27"));
  TableLevelPack* t = TableLevelPack::instance();
  t->Init();
  // Takes normal and hard levels together and sorts them by ID: the file has 5, 2, 3. The travel
  // list below stays in file order, 102 before 101.
  EXPECT_EQ(t->GetNomalLevelIDs(), (std::vector<int>{2, 3, 5}));
  EXPECT_EQ(t->GetTravelLevelIDs(), (std::vector<int>{102, 101}));
  // The count includes the daily row, while GetAllLevelIdsExceptDaily and GetAllDatas leave it
  // out, giving 6 against 5.
  EXPECT_EQ(t->GetLevelCount(), 6);
  EXPECT_EQ(t->GetAllLevelIdsExceptDaily(), (std::vector<int>{5, 2, 102, 3, 101}));
  EXPECT_EQ(t->GetAllDatas().size(), 5u);
  EXPECT_EQ(t->GetCatIDs(5), (std::vector<int>{7}));
  EXPECT_EQ(t->GetCatIDs(500000), (std::vector<int>{1, 2}));
  EXPECT_EQ(t->GetLevelPack(101), 101);
  const int cushion = t->GetCushionID(500000);
  // The row lists two cushions, "26|27", and either one is an acceptable answer.
  EXPECT_TRUE(cushion == 26 || cushion == 27);
  EXPECT_EQ(t->GetFixedBlock(2), "Fixed_001");
  EXPECT_EQ(t->GetData(2).GetBlocksByRandom(), "T1_Wood");
  // Data comes back by value here, so changing the copy must not reach the table.
  TableLevelPack::Data copy = t->GetData(2);
  copy.Type = "changed";
  EXPECT_EQ(t->GetLevelType(2), "normal");
  EXPECT_THROW(t->GetData(4), std::out_of_range);
}

TEST_F(CSVTablesTest, TravelLevelIsBuyableWhenLockedAndAffordable) {
  WriteResource("Table/LevelPackTable", std::string(kLevelHeader) + Level(1, "normal") +
                                            "101,travel,T,@L,1,1,puzzles,101,T1_Wood,Fixed_001,coin,3000,BGM_Main,26\n");
  TableLevelPack* t = TableLevelPack::instance();
  t->Init();
  struct Case {
    bool locked;
    int coins;
    bool buyable;
  };
  // The price is 3000 and is inclusive: 3000 coins are enough and 2999 are not. A level that is
  // already unlocked is not buyable, however many coins there are.
  for (const Case& c : std::vector<Case>{{true, 3000, true}, {true, 2999, false}, {false, 9000, false}}) {
    TableLevelPack::SetTravelHooks([&](int) { return c.locked; }, [&] { return c.coins; });
    EXPECT_EQ(t->HasBuyableTravelLevel(), c.buyable) << c.locked << " " << c.coins;
  }
  // The hooks hold references to the loop's case, which is gone by now, so they must be cleared
  // before other code can call them.
  TableLevelPack::SetTravelHooks(nullptr, nullptr);
}

TEST_F(CSVTablesTest, BrokenOrMissingTableIsLoggedAndKeepsThePreviousContent) {
  TableLevelPack* t = TableLevelPack::instance();
  // No level table has been written yet, so this Init has to log the path and leave the table
  // empty.
  t->Init();
  EXPECT_TRUE(LogContains("Table/LevelPackTable"));
  EXPECT_EQ(t->GetLevelCount(), 0);
  WriteResource("Table/LevelPackTable", std::string(kLevelHeader) + Level(1, "normal"));
  t->Init();
  EXPECT_EQ(t->GetLevelCount(), 1);
  WriteResource("Table/LevelPackTable", std::string(kLevelHeader) + "x,normal,T,@L,1,1,puzzles,1,T1,F,none,0,B,26\n");
  // Without this, Init could be given the earlier, valid text again and the broken row would go
  // untested.
  engine::Resources::ClearCache();
  // Drops the messages of the first failed load, so that the count below covers only the last
  // Init.
  ClearLogs();
  // The ID "x" is not a number, so the load fails and the one level read before must survive.
  t->Init();
  EXPECT_EQ(t->GetLevelCount(), 1);
  EXPECT_GE(CountLogs("[TableLevelPack] Init:: cannot load Table/LevelPackTable", engine::LogType::Error), 1);
}

TEST_F(CSVTablesTest, RewardCatByCatLevel) {
  WriteResource("Table/CatTable", "ID,ObtainType,ObtainValue,LevelUpValue,HighRewardWeight\n"
                                  "1,paw,0,10,5\n8,cat_5,3,10,5\n9,cat_5,6,10,5\n10,cat_50,1,10,5\n11,cat_,1,10,5\n");
  TableCat* t = TableCat::instance();
  t->Init();
  struct Case {
    int cat, level, reward;
  };
  // Cats 8 and 9 are both obtained through cat 5, at levels 3 and 6. Level 7 meets both and gives
  // the first, 8; level 2 meets neither and gives -1. Cat 50 must find only "cat_50", which shows
  // that the whole number is matched and not its beginning. No row names cat 1, so it gives -1.
  for (const Case& c : std::vector<Case>{{5, 7, 8}, {5, 4, 8}, {5, 2, -1}, {50, 1, 10}, {1, 9, -1}}) {
    EXPECT_EQ(t->GetRewardCatByCatLevel(c.cat, c.level), c.reward) << c.cat << "@" << c.level;
  }
  // "cat_" without a number is logged, yet the row stays in the table, as the ID list below shows.
  EXPECT_TRUE(LogContains("cat 11 has obtain type \"cat_\""));
  EXPECT_EQ(t->GetCatIds(), (std::vector<int>{1, 8, 9, 10, 11}));
  EXPECT_EQ(t->GetObtainValue(9), 6);
  EXPECT_EQ(t->GetFeelMax(9), 100);
}

TEST_F(CSVTablesTest, ItemListsByTypeAndShowOrder) {
  TableCatItem* t = TableCatItem::instance();
  // With no item table written, Init must leave both lists empty rather than fail.
  t->Init();
  EXPECT_TRUE(t->GetItemIds_Prop().empty());
  EXPECT_TRUE(t->GetItemIds_Sticker().empty());
  WriteResource("Table/CatItemTable", "ID,Type,ObtainType,ObtainValue,Resource,Position,ShowOrder,RewardOrder\n"
                                      "1,Body,Coin,100,B1,P,5,1\n2,Box,CatCount,0,X1,,3,2\n3,Sticker,ClearCount,10,S1,P,1,3\n"
                                      "4,Box,Coin,300,X2,,1,4\n5,Glass,Coin,50,G1,P,2,5\n");
  engine::Resources::ClearCache();
  t->Init();
  // Prop lists the Box items by ShowOrder: item 4 has 1 and item 2 has 3. Sticker lists the other
  // types the same way: 3, 5, 1 for ShowOrder 1, 2, 5.
  EXPECT_EQ(t->GetItemIds_Prop(), (std::vector<int>{4, 2}));
  EXPECT_EQ(t->GetItemIds_Sticker(), (std::vector<int>{3, 5, 1}));
  // Filtering by obtain type does not use ShowOrder, which would have put 4 and 5 before 1.
  EXPECT_EQ(t->GetItemIds("Coin"), (std::vector<int>{1, 4, 5}));
  EXPECT_EQ(t->GetItemIds("Box", "Coin"), (std::vector<int>{4}));
  EXPECT_EQ(t->GetData(4).Resource, "X2");
  EXPECT_THROW(t->GetData(99), std::out_of_range);
}
