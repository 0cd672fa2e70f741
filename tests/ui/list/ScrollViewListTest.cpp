#include "ui/list/ScrollViewListBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/render/Display.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UIProgressBar.h"
#include "tests/ui/list/ListTestBase.h"

using namespace engine;
using namespace engine::ui;
using Korvi::ScrollViewListBase;
using Focus = Korvi::ScrollViewListBase::InitialFocusType;

namespace {

std::vector<std::string> Names(int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back(Korvi::Format("{0:00}", i));
  return names;
}

TEST_F(ListTest, RowsAreTheVisibleCountPlusFourNamedByPosition) {
  Build(5);
  Start(3);
  EXPECT_EQ(RowNames(), Names(3));
  EXPECT_EQ(list->GetVisibleItemCount(), 5);
  EXPECT_TRUE(list->started);
  EXPECT_TRUE(RowsShowTheirPlaces());
  // The content fits: dragging is refused.
  EXPECT_TRUE(sv->disableDragIfFits);
  Press(0, 0);
  MoveTo(0, 60);
  MoveTo(0, 150);
  Release(0, 150);
  StepSeconds(1);
  EXPECT_NEAR(Moved(), 0, 0.01f);
}

TEST_F(ListTest, ReplacingTheRecordsRemovesAndAddsRowsAtTheEnd) {
  Build(6);
  Start(100);
  struct Step {
    int records;
    int rows;
  } steps[] = {{100, 10}, {4, 4}, {100, 10}};
  for (const auto& s : steps) {
    if (s.records != static_cast<int>(records->size())) {
      records = Records(s.records);
      list->SetDataList(records);
    }
    EXPECT_EQ(list->itemList.size(), static_cast<size_t>(s.rows)) << s.records;
    EXPECT_EQ(RowNames(), Names(s.rows)) << s.records;
    EXPECT_TRUE(RowsShowTheirPlaces()) << s.records;
    EXPECT_EQ(wrap->minIndex, -(s.records - 1));
  }
}

// The list waits for the wrap content's first layout, and keeps its content within the panel
// even where the toolkit's wrap pass would let it run on.
TEST_F(ListTest, WrapContentExtendReportsItsFirstLayoutAndAlwaysRestricts) {
  Build(6);
  EXPECT_TRUE(wrap->firstTime());
  records = Records(100);
  list->Init(records, {"Test/ListRow"});
  EXPECT_TRUE(list->itemList.empty());  // still waiting
  StepFrames(1);
  EXPECT_FALSE(wrap->firstTime());
  StepFrames(2);
  EXPECT_EQ(list->itemList.size(), 10u);
  // In the middle every row wraps within range, where the toolkit's pass switches restriction off.
  sv->MoveRelative({0, 4000, 0});
  wrap->WrapContent();
  EXPECT_TRUE(sv->restrictWithinPanel);
  sv->MoveRelative({0, 9700 - Moved(), 0});  // past the end
  StepFrames(1);
  EXPECT_TRUE(sv->restrictWithinPanel);
  EXPECT_TRUE(sv->RestrictWithinBounds(true));
  EXPECT_NEAR(Moved(), 9400, 0.5f);
}

TEST_F(ListTest, StartingWithoutRecordsDoesNothing) {
  Build(5);
  list->Init(std::make_shared<ScrollViewListBase::DataList>(), {});
  list->Init(nullptr, {});
  StepFrames(3);
  EXPECT_TRUE(list->itemList.empty());
  EXPECT_TRUE(RowNames().empty());
  EXPECT_FALSE(list->started);
}

// From the end of a long list, a shorter one keeps the view at its own end.
TEST_F(ListTest, AShorterListSeenFromPastItsEndAttachesToItsLastRecord) {
  Build(6);
  Start(100, Focus::DirectMove, 98);
  ASSERT_NEAR(Moved(), 9400, 0.01f);
  records = Records(50);
  list->SetDataList(records);
  EXPECT_NEAR(Moved(), 50 * kRow - 600, 0.01f);
  EXPECT_TRUE(RowsShowTheirPlaces());
  EXPECT_TRUE(list->IsItemShownPerfectly(49));
  // With resetPos the view goes back to the start.
  list->SetDataList(Records(100), true);
  EXPECT_NEAR(Moved(), 0, 0.01f);
  EXPECT_TRUE(RowsShowTheirPlaces());
}

TEST_F(ListTest, RemovingAndUpdatingRecordsByTheirIds) {
  Build(6);
  Start(20);
  list->RemoveData(2);
  EXPECT_EQ(records->size(), 19u);  // the caller's list itself
  EXPECT_EQ(list->GetDataIndex(2), -1);
  EXPECT_EQ(list->GetDataIndex(3), 2);
  const int row = list->GetItemIndex(3);
  ASSERT_GE(row, 0);
  EXPECT_EQ(PlaceOf(list->itemList[static_cast<size_t>(row)].get()), 2);  // record 3 moved up a place
  EXPECT_EQ(list->GetItemIndex(2), -1);
  auto* shown = static_cast<TestRow*>(list->itemList[static_cast<size_t>(row)].get());
  const int draws = shown->draws;
  list->UpdateData(std::make_shared<Korvi::ScrollViewItemBase::DataBase>(3), false);
  EXPECT_EQ(shown->draws, draws + 1);
  list->UpdateData(std::make_shared<Korvi::ScrollViewItemBase::DataBase>(500), false);  // no such row: nothing
  EXPECT_EQ(list->GetData(3)->dataId, 3);
}

TEST_F(ListTest, WrapRangeOfASingleRecord) {
  for (bool isVertical : {true, false}) {
    Build(5, isVertical);
    Start(1);
    EXPECT_EQ(wrap->minIndex, isVertical ? -1 : 0) << isVertical;
    EXPECT_EQ(wrap->maxIndex, 0) << isVertical;
    Object::DestroyImmediate(panel->gameObject());
    Object::DestroyImmediate(list->gameObject());
  }
}

TEST_F(ListTest, DirectFocusPutsTheRecordHalfAPageDownAndNeverPastTheEnd) {
  struct Case {
    int visible, index;
    float moved;  // rows of 100 units
  } cases[] = {
      {5, 2, 0}, {5, 50, 4800}, {5, 98, 9500},  // half 2
      {6, 2, 0}, {6, 50, 4700}, {6, 98, 9400},  // half 3
      {7, 2, 0}, {7, 50, 4600}, {7, 98, 9300},  // half 4 (3.5 to even)
  };
  for (const auto& c : cases) {
    Build(c.visible);
    Start(100, Focus::DirectMove, c.index);
    EXPECT_NEAR(Moved(), c.moved, 0.01f) << c.visible << "/" << c.index;
    EXPECT_TRUE(RowsShowTheirPlaces()) << c.visible << "/" << c.index;
    EXPECT_TRUE(list->IsItemShownPerfectly(c.index)) << c.visible << "/" << c.index;
    const int top = static_cast<int>(c.moved / kRow);
    ASSERT_NE(list->GetFirstItemOfShownPerfectly(), nullptr);
    EXPECT_EQ(list->GetFirstItemOfShownPerfectly()->GetDataId(), top);
    EXPECT_EQ(list->GetFirstItemDataOfShownPerfectly()->dataId, top);
    // The first row is focused (once), as the start-up does.
    ASSERT_EQ(list->focused.size(), 1u) << c.visible << "/" << c.index;
    EXPECT_EQ(list->focused[0], list->itemList.front()->GetDataId());
    EXPECT_EQ(list->GetFocusedItemData()->dataId, top);  // the check takes the first row shown whole
    Object::DestroyImmediate(panel->gameObject());
    Object::DestroyImmediate(list->gameObject());
  }
}

TEST_F(ListTest, CentringFocusRunsTheWillFinishAndFinishLists) {
  Build(6);
  wrap->gameObject()->AddComponent<UICenterOnChild>();
  std::vector<int> willFinish;
  int finished = 0;
  list->useFocusIndexUpdater = false;
  EventDelegate::Add(list->onMoveWillFinished, [&] { willFinish.push_back(list->eventRecord->dataId); });
  EventDelegate::Add(list->onMoveFinished, [&] { ++finished; });
  Start(100, Focus::UseUICenterOnChild, 50);
  StepSeconds(2);
  EXPECT_EQ(willFinish, std::vector<int>{50});
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(list->focusedDataIndex, 50);
  ASSERT_FALSE(list->focused.empty());
  EXPECT_EQ(list->focused.back(), 50);
  // Record 50's row now sits in the middle of the view.
  auto* row = list->itemList[static_cast<size_t>(list->GetItemIndex(50))].get();
  Vector3 local = panel->transform()->InverseTransformPoint(row->transform()->position());
  EXPECT_NEAR(local.y, panel->finalClipRegion().y, 1.0f);
  EXPECT_TRUE(RowsShowTheirPlaces());

  list->CenterOnNext(false);
  StepSeconds(2);
  EXPECT_EQ(list->focusedDataIndex, 51);
  list->CenterOnPrev(true);
  StepSeconds(2);
  EXPECT_EQ(list->focusedDataIndex, 50);
  EXPECT_EQ(willFinish, (std::vector<int>{50, 51, 50}));
}

class ListScrollBarTest : public ListTest {
 protected:
  UIScrollBar* bar = nullptr;
  UISprite* thumb = nullptr;
  void AddBar() {
    UIPanel* barPanel = Panel("BarPanel", 3);
    UISprite* track = Sprite(barPanel->gameObject(), "white", 20, 500, 0, Color::white(), {250, 0, 0});
    thumb = Sprite(track->gameObject(), "white", 20, 500, 1);
    bar = track->gameObject()->AddComponent<UIScrollBar>();
    bar->fillDirection = UIProgressBar::FillDirection::TopToBottom;
    bar->backgroundWidget = track;
    bar->foregroundWidget = thumb;
    list->scrollbar = bar;
  }
};

TEST_F(ListScrollBarTest, ValueFollowsTheContentSnapsAtTheEndsAndSmooths) {
  Build(6);
  AddBar();
  Start(100, Focus::DirectMove, 50);  // moved 4700 of 9400
  EXPECT_NEAR(bar->barSize(), 600.0f / 10000, 1e-5f);
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
  struct Step {
    float moveTo;
    bool directly;
    float value;
  } steps[] = {
      {9400, false, 0.6f},   // a fifth of the way towards 1
      {9400, false, 0.68f},  //
      {9395, true, 1.0f},    // above 0.999 shows 1
      {5, true, 0.0f},       // below 0.001 shows 0
      {2350, true, 0.25f},   //
  };
  for (const auto& s : steps) {
    sv->MoveRelative({0, s.moveTo - Moved(), 0});
    list->UpdateScrollBar(s.directly);
    EXPECT_NEAR(bar->value(), s.value, 1e-4f) << s.moveTo;
  }
}

// Content that fits has nothing to scroll: the value is 0, never NaN.
TEST_F(ListScrollBarTest, ValueIsZeroWhenTheContentFits) {
  for (int n : {3, 5}) {  // shorter than the view, and exactly as long
    Build(5);
    AddBar();
    Start(n);
    for (bool directly : {true, false}) {
      list->UpdateScrollBar(directly);
      EXPECT_FALSE(std::isnan(bar->value())) << n;
      EXPECT_EQ(bar->value(), 0.0f) << n;
    }
    Object::DestroyImmediate(panel->gameObject());
    Object::DestroyImmediate(list->gameObject());
    Object::DestroyImmediate(bar->transform()->parent()->gameObject());
  }
}

TEST_F(ListScrollBarTest, MovingTheBarSpringsTheListThereAndDragsMoveTheBar) {
  Build(6);
  AddBar();
  Start(100);
  bar->SetValue(0.75f);
  UIEventListener::Get(thumb->gameObject())->onPress(thumb->gameObject(), false);
  StepSeconds(3);
  EXPECT_NEAR(Moved(), 0.75f * 9400, 1.0f);
  EXPECT_TRUE(RowsShowTheirPlaces());
  // A drag of the list moves the bar along, every frame while it lasts.
  Press(0, 0);
  MoveTo(0, 50);
  MoveTo(0, 150);
  MoveTo(0, 250);
  StepFrames(30);
  const float expected = Moved() / 9400;
  EXPECT_GT(Moved(), 0.75f * 9400 + 200);
  EXPECT_NEAR(bar->value(), expected, 0.01f);
  Release(0, 250);
}

TEST_F(ListTest, PageButtonsMoveByAPageLessOneRow) {
  Build(6);
  UIButton* up = Make::Button(root, "Up", "Button_Blue", {80, 80}, nullptr);
  UIButton* dn = Make::Button(root, "Dn", "Button_Blue", {80, 80}, nullptr);
  list->btnScrollUp = up;
  list->btnScrollDn = dn;
  Start(100);
  // A second start binds each handler once.
  list->Init(records, list->config);
  StepFrames(3);
  EXPECT_EQ(up->onClick.size(), 1u);
  EXPECT_EQ(dn->onClick.size(), 1u);
  struct Step {
    UIButton* button;
    float moved;
  } steps[] = {{dn, 500}, {dn, 1000}, {up, 500}, {up, 0}, {up, 0}};
  for (const auto& s : steps) {
    EventDelegate::Execute(s.button->onClick);
    StepFrames(1);
    EXPECT_NEAR(Moved(), s.moved, 0.01f) << (s.button == dn ? "down" : "up");
    EXPECT_TRUE(RowsShowTheirPlaces());
  }
  // At the end a page down stops at the last record.
  sv->MoveRelative({0, 9200 - Moved(), 0});
  StepFrames(1);
  EventDelegate::Execute(dn->onClick);
  StepFrames(1);
  EXPECT_NEAR(Moved(), 9400, 0.01f);
}

TEST_F(ListTest, DistanceEffectPushesRowsSidewaysByTheirDistanceFromTheCentre) {
  Build(5, false);  // a horizontal list: the rows lie left and right of the centre
  list->itemDistanceAct = true;
  list->centerMark = Child("Centre", root)->transform();
  list->maxDistanceMark = Child("Far", root, {200, 0, 0})->transform();
  Start(20);
  StepFrames(2);
  const float c = list->centerMark->position().x;
  const float k = 1.0f / std::abs(c - list->maxDistanceMark->position().x);
  int between = 0, atLimit = 0;
  for (const auto& ref : list->itemList) {
    auto* row = ref.get();
    ASSERT_EQ(row->moveLimit, 60);
    const float x = row->transform()->position().x;
    float expected = std::min(std::abs(x - c) * k, 1.0f) * 60;
    if (x < c) expected = -expected;
    EXPECT_NEAR(row->curMoveX, expected, 0.01f) << row->gameObject()->name();
    EXPECT_NEAR(row->children[0]->localPosition().x, row->childrenOriginLocalPos[0].x + expected, 0.01f);
    between += std::abs(expected) > 1 && std::abs(expected) < 59;
    atLimit += std::abs(expected) == 60;
  }
  EXPECT_GT(between, 0);
  EXPECT_GT(atLimit, 0);
  // The same offset again moves nothing; a row without a mark never moves sideways.
  auto* row = list->itemList.front().get();
  row->children[0]->SetLocalPosition({5, 0, 0});
  row->MoveVisual(row->curMoveX);
  EXPECT_EQ(row->children[0]->localPosition().x, 5);
  GameObject* plain = Child("Plain", root);
  Child("Child", plain, {7, 0, 0});
  auto* unmarked = plain->AddComponent<TestRow>();
  unmarked->Init(0, list);
  unmarked->MoveVisualToRight(1);
  EXPECT_EQ(plain->transform()->children()[0]->localPosition().x, 7);
}

TEST_F(ListTest, ScaleEffectGrowsRowsNearTheCentre) {
  Build(5);  // record 2's row sits at the view's centre, the world origin
  list->itemScaleAct = true;
  list->scaleMax = 1;
  list->scaleFactor = 1.5f;
  Start(20);
  auto* centre = list->itemList[2].get();
  auto* next = list->itemList[3].get();
  auto* far = list->itemList[4].get();
  const float rowWorld = std::abs(next->transform()->position().y - centre->transform()->position().y);
  list->distLimit = rowWorld;
  StepFrames(2);
  EXPECT_NEAR(std::abs(centre->transform()->position().y), 0, 1e-4f);
  EXPECT_NEAR(centre->transform()->localScale().x, (1 + 1) * 1.5f, 1e-3f);  // at the centre
  EXPECT_NEAR(next->transform()->localScale().y, 1.5f, 1e-3f);              // at the limit
  EXPECT_NEAR(far->transform()->localScale().z, 1.5f, 1e-3f);               // beyond it
  // Half way: (1 + scaleMax x 0.25) x scaleFactor.
  list->distLimit = rowWorld * 2;
  StepFrames(1);
  EXPECT_NEAR(next->transform()->localScale().x, (1 + 0.25f) * 1.5f, 1e-3f);
  // Deactivating stops the effects; becoming enabled again restarts them.
  list->gameObject()->SetActive(false);
  list->distLimit = rowWorld;
  StepFrames(1);
  EXPECT_NEAR(next->transform()->localScale().x, (1 + 0.25f) * 1.5f, 1e-3f);
  list->gameObject()->SetActive(true);
  StepFrames(1);
  EXPECT_NEAR(next->transform()->localScale().x, 1.5f, 1e-3f);
}

TEST_F(ListTest, FlingOverAThousandRecordsShowsTheRightRecordInEveryRow) {
  Build(6);
  int dragStarted = 0, dragFinished = 0, moveStarted = 0, moveFinished = 0;
  EventDelegate::Add(list->onDragStarted, [&] { ++dragStarted; });
  EventDelegate::Add(list->onDragFinished, [&] { ++dragFinished; });
  EventDelegate::Add(list->onMoveStarted, [&] { ++moveStarted; });
  EventDelegate::Add(list->onMoveFinished, [&] { ++moveFinished; });
  list->useFocusIndexUpdater = true;
  Start(1000);
  float before = 0;
  for (int fling = 0; fling < 5; ++fling) {
    Press(0, -200);
    for (int i = 1; i <= 3; ++i) {
      MoveTo(0, -200 + 130.0f * i);
      ASSERT_TRUE(RowsShowTheirPlaces()) << "fling " << fling;
    }
    Release(0, 190);
    for (int frame = 0; frame < 240; ++frame) {
      StepFrames(1);
      ASSERT_TRUE(RowsShowTheirPlaces()) << "fling " << fling << " frame " << frame;
    }
    EXPECT_GT(Moved(), before + 1000) << "momentum carried the list on";
    before = Moved();
  }
  EXPECT_EQ(dragStarted, 5);
  EXPECT_EQ(dragFinished, 5);
  EXPECT_GT(moveStarted, 5);
  EXPECT_EQ(moveFinished, 5);
  // The focus follows the first record shown whole.
  EXPECT_EQ(list->focusedDataIndex, list->GetFirstItemOfShownPerfectly()->GetDataId());
}

TEST_F(ListTest, CapturedFrameShowsTheRowsInTheView) {
  RenderPipeline::SetEnabled(true);
  Build(6);
  Start(100, Focus::DirectMove, 50);
  StepFrames(1);
  const std::string path = dataDir + "/list.png";
  ASSERT_TRUE(RenderPipeline::CaptureScreenshot(path));
  if (const char* keep = std::getenv("CUSHION_UI_CAPTURE_DIR"))
    std::filesystem::copy_file(path, std::string(keep) + "/list.png",
                               std::filesystem::copy_options::overwrite_existing);
  // Rows in the view are drawn in the row art; the space beyond the view's edge is not.
  const Color32 art = UIAtlasCentre("Button_Blue");
  EXPECT_TRUE(Near(PixelAt(-150, 250), art));
  EXPECT_TRUE(Near(PixelAt(-150, -250), art));
  EXPECT_FALSE(Near(PixelAt(-150, 330), art));
  EXPECT_FALSE(Near(PixelAt(-150, -330), art));
  // Each row's label is drawn on it.
  int ink = 0;
  for (int x = -100; x <= 100; ++x)
    for (int y = 235; y <= 265; ++y) ink += !Near(PixelAt(static_cast<float>(x), static_cast<float>(y)), art, 40);
  EXPECT_GT(ink, 100);
}

}  // namespace
