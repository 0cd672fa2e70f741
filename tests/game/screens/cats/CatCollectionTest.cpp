// The cat collection: its order, its rows of three, each cat's state and
// picture, and the list built for the inventory popup.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/engine/AssetFiles.h"
#include "framework/core/EventBus.h"
#include "game/manager/GameManager.h"
#include "game/screens/cats/CatImageView.h"
#include "game/screens/cats/CatInvenScrollView.h"
#include "game/screens/cats/CatProfileButton.h"
#include "game/screens/cats/ProfilePictures.h"
#include "platform/engine/Templates.h"
#include "shell/core/GameEventType.h"
#include "tests/game/screens/cats/CatScreenFixture.h"
#include "tests/puzzle/tables/TablesFixture.h"

using namespace engine;

namespace {

// Cats 1 to 7 where 3 and 6 weigh 10 and 20 and the others nothing.
class CatOrderTest : public TablesTest {};

TEST_F(CatOrderTest, OwnedThenAppearedThenTheRestHeavierFirstThenById) {
  WriteResource(
      "Table/CatTable",
      "ID,ObtainType,ObtainValue,LevelUpValue,HighRewardWeight\n"
      "1,paw,0,10,0\n2,paw,6,12,0\n3,paw,12,14,10\n4,paw,18,16,0\n5,paw,24,18,0\n6,paw,4,10,20\n7,paw,36,12,0\n");
  TableCat::instance()->Init();
  UserStorage::userData = {};
  // Cats 2 and 5 are owned, cat 7 has only appeared, and the other four have no record at all. The
  // records are added out of id order, so the expected order cannot come from the order of the
  // records.
  for (auto [id, owned] : {std::pair{5, true}, {2, true}, {7, false}}) {
    UserStorage::CatData cat;
    cat.id = id;
    cat.has = owned;
    UserStorage::userData.catDatas.push_back(cat);
  }
  // Owned cats 2 and 5 come first, by id since both weigh 0. Cat 7 follows as the one that has
  // appeared. The rest go by weight, 6 (20) before 3 (10), and then 1 and 4, which both weigh 0,
  // by id.
  EXPECT_EQ(CatInvenScrollView::GetOrderedCatIds(), (std::vector<int>{2, 5, 7, 6, 3, 1, 4}));
  auto rows = CatInvenScrollView::GetDatas();
  ASSERT_EQ(rows->size(), 3u);
  // A row's dataID is the index of its first cat in the ordered list, hence 0, 3 and 6 rather than
  // 0, 1 and 2. The last row holds just the one cat left over.
  const std::vector<std::pair<int, std::vector<int>>> expected = {{0, {2, 5, 7}}, {3, {6, 3, 1}}, {6, {4}}};
  for (size_t i = 0; i < rows->size(); ++i) {
    auto* row = dynamic_cast<CatInvenScrollViewItem::Data*>((*rows)[i].get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->dataID, expected[i].first);
    EXPECT_EQ(row->catIdList, expected[i].second);
  }
}

// Works on a single row made from the list's row template, so that its three buttons can be
// checked without the scrolling list around them.
class CatCollectionTest : public CatScreenTest {
 public:
  CatInvenScrollViewItem* row = nullptr;
  void SetUp() override {
    CatScreenTest::SetUp();
    // The pictures are cached behind static functions, so without this a picture loaded by an
    // earlier test could show up for the same cat id here.
    ProfilePictures::ForgetAll();
    GameObject* go = Templates::Instantiate(CatInvenScrollView::kRowTemplate, root->transform());
    ASSERT_NE(go, nullptr);
    row = go->GetComponent<CatInvenScrollViewItem>();
    // The tests index buttons 0 to 2 directly and rely on this count.
    ASSERT_EQ(row->catProfileButtons.size(), 3u);
  }
  static bool On(const Ref<GameObject>& go) { return go && go->activeSelf(); }
  static bool On(const Component* c) { return c && c->gameObject()->activeSelf(); }
  /// Writes a picture of one colour as cat `id`'s saved profile picture.
  static void SavePicture(int id, Color32 colour) {
    Texture2D picture(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) picture.SetPixel32(x, y, colour);
    // The folder has to exist before the file can be written; creating it again when it is already
    // there does no harm.
    std::filesystem::create_directories(GameManager::GetCatProfilePicDir());
    Korvi::AssetFiles::WriteAll(GameManager::GetCatProfilePicFilePath(id), picture.EncodeToPNG());
  }
};

TEST_F(CatCollectionTest, EachCatShowsItsStateGaugeLevelAndPicture) {
  Meet(21, 30);           // appeared, not owned: obtain value 120
  Meet(3, 7, true);       // owned, no picture: level-up value 14
  Meet(4, 16, true, 10);  // owned at the top level, with a picture
  SavePicture(4, Color32(10, 200, 30, 255));
  struct Case {
    int cat;
    bool lock, has, noHas;
    const char* gauge;
    const char* level;
    bool savedPicture;
  } cases[] = {
      {9, true, false, false, "", "", false},
      {21, false, false, true, "30/120", "", false},
      {3, false, true, false, "7/14", "LV.1", false},
      {4, false, true, false, "16/16", "Lv.Max", true},
  };
  for (const auto& c : cases) {
    // Each case puts one cat in the row, so the same first button goes through all four states and
    // must drop whatever the case before left on. The two buttons without a cat have to be hidden.
    auto rowData = std::make_shared<CatInvenScrollViewItem::Data>(0, std::vector<int>{c.cat});
    row->SetData(rowData);
    CatProfileButton* b = row->catProfileButtons[0].get();
    EXPECT_TRUE(On(b));
    EXPECT_FALSE(On(row->catProfileButtons[1].get()));
    EXPECT_FALSE(On(row->catProfileButtons[2].get()));
    EXPECT_EQ(b->catID, c.cat);
    EXPECT_EQ(On(b->stateLock), c.lock) << c.cat;
    EXPECT_EQ(On(b->stateHas), c.has) << c.cat;
    EXPECT_EQ(On(b->stateNoHas), c.noHas) << c.cat;
    EXPECT_FALSE(On(b->stateRunAway));
    // The gauge is hidden for a locked cat, so its text is compared only for the others.
    EXPECT_EQ(On(b->lblFriendShipProgress.get()), !c.lock) << c.cat;
    if (!c.lock) EXPECT_EQ(b->lblFriendShipProgress->text(), c.gauge) << c.cat;
    EXPECT_EQ(On(b->levelRoot), c.has) << c.cat;
    if (c.has) {
      EXPECT_EQ(b->lblLevel->text(), c.level);
      // An owned cat shows exactly one of two pictures: the saved one if there is one, otherwise
      // its stock thumbnail.
      EXPECT_EQ(On(b->thumbnailHas_Root), c.savedPicture) << c.cat;
      EXPECT_EQ(On(b->firstThumbnailHas_Root), !c.savedPicture) << c.cat;
      if (c.savedPicture) {
        ASSERT_NE(b->thumbnailHas->mainTexture, nullptr);
        EXPECT_EQ(b->thumbnailHas->mainTexture->GetPixel32(3, 3), Color32(10, 200, 30, 255));
      } else {
        EXPECT_EQ(b->firstThumbnailHas->mainTexture, CatImageView::LoadThumbnail(c.cat));
      }
    }
    if (c.noHas) {
      EXPECT_EQ(b->thumbnailNoHasFill->mainTexture, CatImageView::LoadThumbnail(c.cat));
      // The fill follows the gauge: 30 of 120 is 0.25.
      EXPECT_FLOAT_EQ(b->thumbnailNoHasFill->fillAmount, 0.25f);
    }
  }
}

TEST_F(CatCollectionTest, ASavedPictureReplacesTheThumbnailAtOnceAndABrokenOneCountsAsNone) {
  Meet(3, 7, true);
  Meet(5, 7, true);
  row->SetData(std::make_shared<CatInvenScrollViewItem::Data>(0, std::vector<int>{3, 5}));
  CatProfileButton* b = row->catProfileButtons[0].get();
  EXPECT_TRUE(On(b->firstThumbnailHas_Root));
  // Taken after the first draw, so that the later comparison counts only the decoding caused by
  // the new picture.
  const int decodes = ProfilePictures::decodeCount();
  SavePicture(3, Color32(200, 10, 10, 255));
  // The event carries the cat's id. The button must change during the dispatch itself, as neither
  // SetData nor a frame step comes before the checks.
  Korvi::EventBus::Dispatch(Korvi::GameEventType::OnSaveProfileShot, Korvi::Value(3));
  EXPECT_TRUE(On(b->thumbnailHas_Root));
  EXPECT_EQ(b->thumbnailHas->mainTexture->GetPixel32(1, 1), Color32(200, 10, 10, 255));
  // Drawn again from the cache: nothing decoded after the first pass.
  row->SetData(row->data);
  EXPECT_EQ(ProfilePictures::decodeCount(), decodes + 1);
  // A file that does not decode: the thumbnail, and one warning however often it is drawn.
  std::ofstream(GameManager::GetCatProfilePicFilePath(5), std::ios::binary) << "not a picture";
  Korvi::EventBus::Dispatch(Korvi::GameEventType::OnSaveProfileShot, Korvi::Value(5));
  row->SetData(row->data);
  row->SetData(row->data);
  CatProfileButton* second = row->catProfileButtons[1].get();
  EXPECT_TRUE(On(second->firstThumbnailHas_Root));
  EXPECT_FALSE(On(second->thumbnailHas_Root));
  // The broken file was drawn three times, once through the event and twice through SetData, and
  // still only one warning may be logged.
  EXPECT_EQ(CountLogs("the picture of cat 5 does not decode", LogType::Warning), 1);
}

TEST_F(CatCollectionTest, TheListShowsEveryCatInRowsOfThreeFromItsFirstRow) {
  auto* list = CatInvenScrollView::Create(root->transform(), {640, 800});
  list->Init();
  // The record has to exist before SetDatas, which works out the order of the cats.
  Meet(3, 7, true);
  list->SetDatas();
  StepFrames(3);
  ASSERT_NE(list->itemDataList, nullptr);
  EXPECT_EQ(list->itemDataList->size(), 8u);  // 24 cats
  // 800 / 250 rounds down to 3, and 4 more make 7. That is one fewer than the 8 rows of data, so
  // the list does not hold an item for every row.
  EXPECT_EQ(list->itemList.size(), 7u);       // floor(800 / 250) + 4
  auto* first = static_cast<CatInvenScrollViewItem*>(list->itemList[0].get());
  EXPECT_EQ(first->GetDataID(), 0);
  EXPECT_EQ(first->catProfileButtons[0]->catID, 3);  // the one owned cat leads
  EXPECT_TRUE(list->IsItemShownPerfectly(0));
  // Scrolled away, filling again keeps the place; the first row not shown whole: back to the start.
  list->Move(600.0f);
  list->SetDatas();
  StepFrames(3);
  EXPECT_TRUE(list->IsItemShownPerfectly(0));
}

}  // namespace
