/*
 * Checks the level and stage lists and the popup for a locked level. Lists are tested at two
 * depths: the records they are built from, and the row objects that appear after a few frames. The
 * rows take locks, stars and counts from the game's tables and storage, so the tests change that
 * state and expect a redraw through an event or a new data list. The popup follows coin changes
 * through the event bus, and its gauge is checked both by value and by the pixels of the last
 * drawn frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "framework/core/EventBus.h"
#include "game/screens/lists/LevelScrollView.h"
#include "game/screens/lists/ListLayout.h"
#include "game/screens/lists/PanelLockLevelInfo.h"
#include "game/screens/lists/StageScrollView.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/Templates.h"
#include "platform/render/Display.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "tests/game/screens/shop/ShopTestSupport.h"

namespace {

using namespace shoptest;

class LevelStageListsTest : public ShopTest {
 public:
  // The lists read the tables and build their rows from registered templates, so both have to be
  // in place before a test makes a list.
  void SetUp() override {
    ShopTest::SetUp();
    LoadTables();
    ListLayout::RegisterTemplates();
  }
  // Collects the level IDs in list order. The cast is unchecked, so T has to be the type the
  // records were really created with.
  template <class T>
  std::vector<int> Ids(const std::shared_ptr<ScrollViewBase::DataList>& list) {
    std::vector<int> ids;
    for (const auto& record : *list) ids.push_back(std::static_pointer_cast<T>(record)->levelTableData.ID);
    return ids;
  }
};

// Pages start at the first stage of the range, not at a multiple of five: 31 to 36 gives 31-35 and
// 36-36. A range that ends before it starts gives no page. A page's data ID is its first stage,
// which is what the stage list is centred by.
TEST(StageListPagesTest, FiveStagesAPageTheLastOneShorter) {
  struct Case {
    int first, last;
    std::vector<std::pair<int, int>> pages;
  } const cases[] = {
      {1, 12, {{1, 5}, {6, 10}, {11, 12}}},
      {1, 5, {{1, 5}}},
      {31, 36, {{31, 35}, {36, 36}}},
      {1, 0, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, int>> pages;
    const auto list = StageLists::Pages(c.first, c.last);
    for (const auto& record : *list) {
      auto page = std::static_pointer_cast<StageScrollViewItem::Data>(record);
      EXPECT_EQ(page->dataID, page->startIndex);
      pages.emplace_back(page->startIndex, page->endIndex);
    }
    EXPECT_EQ(pages, c.pages) << c.first << ".." << c.last;
  }
}

TEST_F(LevelStageListsTest, TheHomeListHoldsTheLowestLevelsUpToItsCountAndTheTravelListItsOwn) {
  auto* home = ListLayout::Make<NormalLevelScrollView>(title->uiRoot.get(), "Home", {640, 800}, 200, 0,
                                                       NormalLevelScrollView::ROW_TEMPLATE);
  std::vector<int> normal = TableLevelPack::instance()->GetNomalLevelIDs();
  // The expected list below is cut out of these IDs by iterator, which is valid only if there are
  // at least as many as the home count.
  ASSERT_GE(normal.size(), 20u);
  std::vector<int> ids = Ids<LevelScrollViewItemBase::Data>(home->GetDatas());
  EXPECT_EQ(ids, std::vector<int>(normal.begin(), normal.begin() + GameManager::PuzzleCountHome()));
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  std::vector<int> more(25);
  std::iota(more.begin(), more.end(), 1);
  EXPECT_EQ(Ids<LevelScrollViewItemBase::Data>(LevelLists::Rows(home, more, 20)),
            std::vector<int>(more.begin(), more.begin() + 20))
      << "25 levels: the 20 lowest";

  auto* travel = ListLayout::Make<TravelLevelScrollView>(title->uiRoot.get(), "Travel", {640, 800}, 200, 0,
                                                         TravelLevelScrollView::ROW_TEMPLATE);
  EXPECT_EQ(Ids<LevelScrollViewItemBase::Data>(travel->GetDatas()), (std::vector<int>{101, 102}));

  home->Init();
  home->SetDatas();
  StepFrames(4);
  // Finds the row object that currently shows a record. The data ID is the position in the list,
  // so 0 is level 1 and 1 is level 2; null means no row shows it at the moment.
  auto row = [&](int dataId) -> NormalLevelScrollViewItem* {
    for (auto& item : home->itemList)
      if (item && item->GetDataID() == dataId) return dynamic_cast<NormalLevelScrollViewItem*>(item.get());
    return nullptr;
  };
  auto* first = row(0);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->IsLock()) << "level 1 is open";
  EXPECT_EQ(first->lblStageCount->text(), "0/" + std::to_string(TablePuzzle::instance()->GetPuzzelCount(1)));
  auto* second = row(1);
  ASSERT_NE(second, nullptr);
  // The new mark is stored while the level is still locked, so the row must hold it back until the
  // unlock. SetState redraws the row by hand here.
  UserStorage::SetNewLevelPack(2, true);
  second->SetState();
  EXPECT_TRUE(second->IsLock());
  EXPECT_FALSE(second->sprNew->activeSelf()) << "a locked row hides its new mark";
  EXPECT_EQ(second->lblUnlockPawAmt->text(), "45");
  // No SetState follows, so the row can be right below only if it heard of the unlock itself.
  GameManager::UnlockLevel(2);
  EXPECT_FALSE(second->IsLock()) << "redrawn by the unlock event";
  EXPECT_TRUE(second->sprNew->activeSelf());
}

TEST_F(LevelStageListsTest, TheStageListOpensOnThePageOfTheNextStageAndOnlyThatStagePulses) {
  // The stage list is not told its level; it takes the current one from here, so this comes before
  // the list is made.
  GlobalData::CurLevelID = 1;
  TableStage* stages = TableStage::instance();
  auto* view = ListLayout::Make<StageScrollView>(title->uiRoot.get(), "Stages", {680, 520}, 170, 0,
                                                 StageScrollView::ROW_TEMPLATE);
  view->Init();
  EXPECT_EQ(view->GetDataIdCenterOn(), 1) << "only stage 1 is open";
  // Clears stages 1 to 7 with two stars each and opens 8, so the next stage to play is on the
  // second page, 6 to 10, whose ID is 6.
  for (int id = 1; id <= 7; ++id) stages->SetStageClear(1, id, 2, 10, Korvi::GameClearResult::great);
  stages->Unlock(1, 8);
  view->SetDataList(view->GetDatas(), true, nullptr);
  StepFrames(4);
  EXPECT_EQ(view->GetDataIdCenterOn(), 6);
  StageScrollViewItem* page = nullptr;
  for (auto& row : view->itemList)
    if (row && row->GetDataID() == 6) page = static_cast<StageScrollViewItem*>(row.get());
  ASSERT_NE(page, nullptr);
  std::vector<bool> pulsing, locked;
  // Button i stands for stage 6 + i: index 2 is stage 8, which pulses, and indexes 3 and 4 are
  // stages 9 and 10, still locked.
  for (auto& button : page->stageButtons) {
    pulsing.push_back(button->markForRecentStage->activeSelf());
    locked.push_back(button->lockObj->activeSelf());
  }
  EXPECT_EQ(pulsing, (std::vector<bool>{false, false, true, false, false})) << "stages 6-10: only 8";
  EXPECT_EQ(locked, (std::vector<bool>{false, false, false, true, true}));
  EXPECT_EQ(page->stageButtons[0]->stars[1]->activeSelf(), true);
  EXPECT_EQ(page->stageButtons[0]->stars[2]->activeSelf(), false) << "two stars of three";

  // Clears every remaining stage up to the level's last, so there is no next stage to open on and
  // the list falls back to its first page.
  const int last = TablePuzzle::instance()->GetEndPuzzleID(1);
  for (int id = 8; id <= last; ++id) stages->SetStageClear(1, id, 3, 10, Korvi::GameClearResult::great);
  view->SetDataList(view->GetDatas(), true, nullptr);
  StepFrames(4);
  EXPECT_EQ(view->GetDataIdCenterOn(), 1) << "all cleared: the first page";
}

TEST_F(LevelStageListsTest, TheLockedLevelPopupShowsItsConditionAndFollowsTheCoins) {
  auto* popup = PanelLockLevelInfo::Create(popups->block->transform()->parent());
  Register(PopupType::lockLevelInfo, popup);
  GameData& data = GameData::instance();
  data.SetCoin(2999, true);
  // SetCoin is followed by the event, sent by hand, as the popup redraws on the event. This one
  // arrives before the popup has a level and must leave it untouched.
  Korvi::EventBus::Dispatch(Korvi::GameEventType::ChangeCoinCount);
  EXPECT_TRUE(popup->lblConditionState->text().empty()) << "a coin change before Set is ignored";

  ASSERT_EQ(manager->OpenPopup(PopupType::lockLevelInfo), popup);
  popup->Set(101);
  EXPECT_TRUE(popup->widCoin->activeSelf());
  EXPECT_FALSE(popup->widPaw->activeSelf());
  // One coin below the price: the gauge stays under 1 in its own colour and the purchase is
  // refused. The next coin turns all three.
  EXPECT_EQ(popup->lblConditionState->text(), "(2999 / 3000)");
  EXPECT_LT(popup->conditionBar->value(), 1);
  EXPECT_EQ(popup->conditionBar->foregroundWidget->color.g, popup->gaugeColorOrigin.g);
  EXPECT_EQ(popup->btnPurchase->product.pid, 42101);
  EXPECT_EQ(popup->btnPurchase->productInfo.price.amount, 3000);
  EXPECT_FALSE(popup->btnPurchase->CanBuy());

  data.SetCoin(3000, true);
  Korvi::EventBus::Dispatch(Korvi::GameEventType::ChangeCoinCount);
  EXPECT_EQ(popup->lblConditionState->text(), "(3000 / 3000)");
  EXPECT_FLOAT_EQ(popup->conditionBar->value(), 1);
  const engine::Color full = PanelLockLevelInfo::GAUGE_COLOR_FULL;
  EXPECT_FLOAT_EQ(popup->conditionBar->foregroundWidget->color.g, full.g) << "green once met";
  EXPECT_TRUE(popup->btnPurchase->CanBuy());

  // The same popup is set to another level without being reopened, so the coin condition must be
  // replaced completely by the paw condition.
  popup->Set(2);
  EXPECT_TRUE(popup->widPaw->activeSelf());
  EXPECT_EQ(popup->lblConditionState->text(), "(0 / 45)");

  struct Case {
    int current, needed;
    // The value is not capped, so 45 of 30 gives 1.5, and 1499 of 1500 must not be rounded up to a
    // met condition. A need of 0 counts as met and gives 1 instead of dividing by zero.
    float value;
  } const cases[] = {{1499, 1500, 1499.0f / 1500}, {45, 30, 1.5f}, {0, 0, 1}, {7, 0, 1}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(PanelLockLevelInfo::ConditionValue(c.current, c.needed), c.value) << c.current << "/" << c.needed;
}

}  // namespace

// The bar as drawn: a little in from each end shows the fill or the track,
// in the bar's own colour until the condition is met and in green after.
TEST_F(LevelStageListsTest, TheLockedLevelBarIsDrawnFilledFromTheLeftAndGreenOnceMet) {
  auto* popup = PanelLockLevelInfo::Create(popups->block->transform()->parent());
  Register(PopupType::lockLevelInfo, popup);
  ASSERT_EQ(manager->OpenPopup(PopupType::lockLevelInfo), popup);
  popup->Set(101);  // 3000 coins
  StepSeconds(0.5);
  // The widget on the bar's own object gives the full length; the foreground is the part that
  // shows the fill.
  auto* track = popup->conditionBar->gameObject()->GetComponent<engine::ui::UIWidget>();
  ASSERT_NE(track, nullptr);
  // Measured from the centre, 0.4 of the width lands 10% in from either end. Half filled, at 1500
  // of 3000 coins, the left sample at 10% is covered and the right one at 90% is not.
  const float nearEnd = track->width() * 0.4f;
  const engine::Color32 origin = engine::Color32(popup->gaugeColorOrigin);
  const engine::Color32 green = engine::Color32(PanelLockLevelInfo::GAUGE_COLOR_FULL);
  // Reads the frame that was drawn last, so a frame has to be stepped after a change before
  // sampling.
  auto pixel = [&](float dx) {
    engine::Transform* root = popups->block->transform()->parent();
    const engine::Vector3 at = root->InverseTransformPoint(track->transform()->position());
    return engine::Display::frame().GetPixel32(static_cast<int>(engine::kDesignWidth / 2.0f + at.x + dx),
                                               static_cast<int>(engine::kDesignHeight / 2.0f + at.y));
  };
  // Allows a difference of 3 per channel for blending and rounding, and leaves alpha out.
  auto near = [](engine::Color32 a, engine::Color32 b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
  };
  struct Case {
    int coins;
    bool leftFilled, rightFilled;
    engine::Color32 fill;
  } const cases[] = {{0, false, false, origin}, {1500, true, false, origin}, {3000, true, true, green}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    GameData::instance().SetCoin(c.coins, true);
    Korvi::EventBus::Dispatch(Korvi::GameEventType::ChangeCoinCount);
    StepFrames(1);
    const engine::Color32 left = pixel(-nearEnd), right = pixel(nearEnd);
    // Compares in both directions: where no fill is expected, the pixel must differ from the fill
    // colour, so a bar painted in one colour throughout would fail at 1500 coins.
    EXPECT_EQ(near(left, c.fill), c.leftFilled) << int(left.r) << "," << int(left.g) << "," << int(left.b);
    EXPECT_EQ(near(right, c.fill), c.rightFilled) << int(right.r) << "," << int(right.g) << "," << int(right.b);
    // With the variable set, each case also saves a screenshot named after its coins, such as
    // lock_bar_1500.png; without it nothing is written, and the checks are the same either way.
    if (const char* dir = std::getenv("CUSHION_UI_CAPTURE_DIR"))
      engine::RenderPipeline::CaptureScreenshot(std::string(dir) + "/lock_bar_" + std::to_string(c.coins) + ".png");
  }
}
