/*
 * Checks a scrolling list that shows many records through a small pool of recycled rows. The
 * fixture builds a clipped panel, a vertical scroll view, a wrapping content object and the list
 * view, then hands over records whose ids equal their index, so a row's position tells which
 * record it must show. Build has to come first, and because a new list takes effect a few frames
 * later, frames are stepped before rows are checked. Expected distances follow from clip height,
 * row height and record count. A derived fixture adds a scroll bar through the BeforeInit hook.
 */
#include "game/screens/lists/ScrollViewBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text/CompositeFormat.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/Make.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIScrollView.h"
#include "tests/platform/widgets/WidgetTestBase.h"

using namespace engine;
using namespace engine::ui;

namespace {

class PooledRow : public ScrollViewItemBase {
 public:
  Ref<UILabel> label;  // weak
  int draws = 0;
  // The record must not be null, since its id goes into the label. That text is a second trace of
  // the binding, which tests compare along with GetDataID.
  void SetData(std::shared_ptr<DataBase> record) override {
    ScrollViewItemBase::SetData(record);
    ++draws;
    if (UILabel* l = label.get()) l->SetText(Korvi::Format("Record {0}", record->dataID));
  }
};

// A vertical pooled view of `visible` rows of 100 units at the screen's centre, rows from
// "Test/PooledRow" (a full-size sprite, a label and a move-limit mark 60 to the right).
class PooledViewTest : public WidgetTest {
 public:
  static constexpr float kRow = 100;
  UIPanel* panel = nullptr;
  UIScrollView* sv = nullptr;
  CustomWrapContent* wrap = nullptr;
  ScrollViewBase* view = nullptr;
  std::shared_ptr<ScrollViewBase::DataList> records;

  void SetUp() override {
    WidgetTest::SetUp();
    RenderPipeline::SetEnabled(false);
    Templates::Register("Test/PooledRow", [](GameObject& root) {
      root.SetLayer(kUILayer);
      auto* row = root.AddComponent<PooledRow>();
      UISprite* bg = Make::Sprite(&root, "Bg", "Button_Blue", {380, static_cast<int>(kRow)});
      row->label = Make::Label(bg, "Name", "", 36);
      // The mark hangs on the root and not on the background, so the root has two children in a
      // fixed order: Bg at index 0 and Limit at index 1. AReusedRowRecordsItsChildrenAfresh reads
      // the mark through index 1.
      row->moveLimitMark = Make::Child(&root, "Limit", {60, 0, 0})->transform();
    });
  }

  // Ids run from 0 to n - 1 in list order, so id, index and place agree until a record is removed.
  static std::shared_ptr<ScrollViewBase::DataList> Records(int n) {
    auto list = std::make_shared<ScrollViewBase::DataList>();
    for (int i = 0; i < n; ++i) list->push_back(std::make_shared<ScrollViewItemBase::DataBase>(i));
    return list;
  }

  // `visible` may be a fraction: 3.5 rows of 100 give a clip 350 high. `row` sets the clip height
  // and the row spacing, while the template's sprite stays kRow high.
  void Build(float visible, float row = kRow) {
    const float clip = visible * row;
    panel = Panel("List", 2);
    panel->clipping = Clipping::SoftClip;
    panel->clipSoftness = {0, 0};
    panel->baseClipRegion = Vector4(0, 0, 400, clip);
    sv = panel->gameObject()->AddComponent<UIScrollView>();
    sv->movement = UIScrollView::Movement::Vertical;
    sv->contentPivot = Pivot::Top;
    // Puts the first row's centre half a row below the clip's top. With 5 rows of 100 the clip
    // runs from 250 to -250 and the content stands at 200, so row 0 covers 250 to 150.
    GameObject* content = Child("Content", panel->gameObject(), {0, clip / 2 - row / 2, 0});
    wrap = content->AddComponent<CustomWrapContent>();
    wrap->itemSize = static_cast<int>(row);
    view = Child("ListControl", root)->AddComponent<ScrollViewBase>();
    view->scrollView = sv;
    view->wrapContent = wrap;
    view->itemTemplate = "Test/PooledRow";
    BeforeInit();
    view->Init();
  }

  // Hook for derived fixtures: the view already has its scroll view, wrap and template here, but
  // Init has not run.
  virtual void BeforeInit() {}

  /// Gives the view `n` new records and lets the delayed step run.
  void Show(int n, bool resetPos = true) {
    records = Records(n);
    view->SetDataList(records, resetPos, [] {});
    StepFrames(3);
  }

  // Distance scrolled from the recorded origin. It is positive once the content has moved up, so
  // 300 means three rows of 100 have left at the top.
  float Moved() const { return sv->transform()->localPosition().y - view->originScrollViewLocalPos.y; }

  // Names come in sibling order, so a comparison with Names checks the order of the rows as well
  // as which rows exist.
  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    for (Transform* t : wrap->transform()->children()) names.push_back(t->gameObject()->name());
    return names;
  }

  static std::vector<std::string> Names(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(Korvi::Format("{0:00}", i));
    return names;
  }

  // Null when no row is bound to the id. Inactive rows are searched too. The cast relies on the
  // rows coming from the template that adds PooledRow.
  PooledRow* RowOf(int dataID) const {
    for (const auto& ref : view->itemList)
      if (ref && ref->GetDataID() == dataID) return static_cast<PooledRow*>(ref.get());
    return nullptr;
  }

  /// Every active row shows the record of its place (places run 0, -1, -2 ... down), and says so.
  ::testing::AssertionResult RowsShowTheirPlaces() const {
    // An empty list passes, as inactive and missing rows are skipped, so the number of rows needs
    // its own check.
    for (const auto& ref : view->itemList) {
      auto* row = static_cast<PooledRow*>(ref.get());
      if (!row || !row->gameObject()->activeSelf()) continue;
      // Rounding absorbs float drift from scrolling: a row at -299.99 with a spacing of 100 is
      // place 3.
      int place = std::abs(static_cast<int>(std::lround(row->transform()->localPosition().y / wrap->itemSize)));
      if (row->GetDataID() != place)
        return ::testing::AssertionFailure()
               << row->gameObject()->name() << " shows " << row->GetDataID() << " at place " << place;
      if (row->label->text() != Korvi::Format("Record {0}", place))
        return ::testing::AssertionFailure() << row->gameObject()->name() << " reads " << row->label->text();
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(PooledViewTest, RowsAreCappedAtTheClipPlusFourAndThePoolGrowsButNeverShrinks) {
  Build(3.5f);
  EXPECT_EQ(view->itemPool.size(), 5u);
  ASSERT_TRUE(view->poolItemParent);
  EXPECT_EQ(view->poolItemParent->gameObject()->name(), "ItemPool");
  // The clip holds 3 whole rows, so at most 3 + 4 = 7 rows are used. The order of the cases
  // matters: 3 records come after 10 to show that the four spare rows stay in the pool.
  struct Case {
    int records;
    size_t rows;
    size_t pool;
  } cases[] = {{10, 7, 7}, {3, 3, 7}, {100, 7, 7}};
  for (const auto& c : cases) {
    Show(c.records);
    EXPECT_EQ(view->itemList.size(), c.rows) << c.records;
    EXPECT_EQ(view->itemPool.size(), c.pool) << c.records;
    EXPECT_EQ(RowNames(), Names(static_cast<int>(c.rows))) << c.records;
    EXPECT_TRUE(RowsShowTheirPlaces()) << c.records;
  }
  view->Clear();
  EXPECT_TRUE(view->itemList.empty());
  EXPECT_EQ(view->itemDataList, nullptr);
  EXPECT_EQ(view->itemPool.size(), 7u);
  EXPECT_TRUE(wrap->transform()->children().empty());
  for (const auto& entry : view->itemPool) {
    EXPECT_FALSE(entry.isUsing);
    EXPECT_FALSE(entry.item->gameObject()->activeSelf());
  }
}

// Names are "{0:00}" of the wrap index; the rows stand in wrap-index order, so the hundredth
// row comes after "99", not between "10" and "11".
TEST_F(PooledViewTest, RowsStandInWrapIndexOrderPastNinetyNine) {
  // 97 whole rows plus four give 101 rows, indices 0 to 100, which is just enough to reach a
  // three-digit name. The last row stands at -100 * 10 = -1000.
  Build(97, 10);
  Show(200);
  ASSERT_EQ(view->itemList.size(), 101u);
  EXPECT_EQ(RowNames(), Names(101));
  EXPECT_EQ(RowNames().back(), "100");
  EXPECT_EQ(RowNames()[10], "10");
  EXPECT_NEAR(RowOf(100)->transform()->localPosition().y, -1000, 0.01f);
  EXPECT_TRUE(RowsShowTheirPlaces());
}

TEST_F(PooledViewTest, TheDataListIsSetTwoFramesLaterAtTheEndOfTheFrame) {
  Build(5);
  records = Records(20);
  std::vector<int> done;
  auto first = records;
  view->SetDataList(first, true, [&] { done.push_back(1); });
  // Queued before the first call's step has run, so the two steps are pending together and the
  // later list of 4 records must be the one left showing.
  view->SetDataList(Records(4), true, [&] { done.push_back(2); });
  StepFrames(1);
  EXPECT_TRUE(view->itemList.empty());
  EXPECT_TRUE(done.empty());
  StepFrames(2);
  // Both calls ran, in order, each with its own list.
  EXPECT_EQ(done, (std::vector<int>{1, 2}));
  EXPECT_EQ(view->itemList.size(), 4u);
  EXPECT_TRUE(RowsShowTheirPlaces());
}

TEST_F(PooledViewTest, ADelayedStepOfADestroyedViewDoesNothing) {
  Build(5);
  bool ran = false;
  view->SetDataList(Records(20), true, [&] { ran = true; });
  Object::Destroy(view->gameObject());
  // Runs past the frame in which the step would have been due; stopping sooner would prove
  // nothing.
  StepFrames(4);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(wrap->transform()->children().empty());
}

TEST_F(PooledViewTest, WrapReportsBindTheRecordOfTheirPlace) {
  Build(5);
  Show(8);
  ASSERT_TRUE(wrap->onInitializeItem);
  PooledRow* row = static_cast<PooledRow*>(view->itemList[2].get());
  // The place is the negated position index, so -3 binds record 3. With 8 records the last valid
  // index is -7; -8 and -12 leave the row on record 7 from the case before, so the order of the
  // cases matters.
  struct Case {
    int positionIndex;
    int shows;
  } cases[] = {{-3, 3}, {-7, 7}, {-8, 7}, {-12, 7}};  // at or past the data count: unchanged
  for (const auto& c : cases) {
    wrap->onInitializeItem(row->gameObject(), 2, c.positionIndex);
    EXPECT_EQ(row->GetDataID(), c.shows) << c.positionIndex;
    EXPECT_EQ(row->label->text(), Korvi::Format("Record {0}", c.shows)) << c.positionIndex;
  }
  // Gives row 2 its own record back. It still stands at place 2 but shows record 7, which would
  // fail the check after the scroll.
  wrap->onInitializeItem(row->gameObject(), 2, -2);
  // Scrolling binds every row it wraps.
  view->Move(250.0f);
  EXPECT_TRUE(RowsShowTheirPlaces());
}

// The clip is 500 high, so 20 records can scroll 2000 - 500 = 1500 and 10 records 500. Four
// records need only 400 and fit. Hence 800 stays valid for 20 records, drops to 0 for 4, and 1500
// is cut to 500 for 10.
TEST_F(PooledViewTest, KeepingThePositionAcrossDataLists) {
  struct Case {
    const char* what;
    int before, scrolled, after;
    float moved;
  } cases[] = {
      {"still overflows: kept", 20, 800, 20, 800},
      {"now fits: reset", 20, 800, 4, 0},
      {"last row scrolled beyond the start: attached to the end", 20, 1500, 10, 500},
  };
  for (const auto& c : cases) {
    Build(5);
    Show(c.before);
    view->Move(static_cast<float>(c.scrolled));
    EXPECT_NEAR(Moved(), c.scrolled, 0.01f) << c.what;
    Show(c.after, false);
    EXPECT_NEAR(Moved(), c.moved, 0.01f) << c.what;
    EXPECT_TRUE(RowsShowTheirPlaces()) << c.what;
    // The panel and the view are separate trees, so both have to go before Build makes the next
    // pair.
    Object::DestroyImmediate(panel->gameObject());
    Object::DestroyImmediate(view->gameObject());
  }
}

TEST_F(PooledViewTest, SortToShowPerfectlyAlignsWithTheEdgeTheRecordCameFrom) {
  Build(5);
  Show(20);
  view->SortToShowPerfectly(2);  // already shown whole: nothing moves
  EXPECT_NEAR(Moved(), 0, 0.01f);
  // Record 12 ends at 13 * 100 = 1300; less the clip of 500 that leaves 800, which puts record 8
  // first. Record 3 begins at 300, so aligning it with the top needs a scroll of 300.
  view->SortToShowPerfectly(12);  // below: flush with the bottom edge
  EXPECT_NEAR(Moved(), 800, 0.01f);
  EXPECT_TRUE(view->IsItemShownPerfectly(12));
  EXPECT_EQ(view->GetFirstItemDataOfShownPerfectly()->dataID, 8);
  view->SortToShowPerfectly(3);  // above: flush with the top edge
  EXPECT_NEAR(Moved(), 300, 0.01f);
  EXPECT_EQ(view->GetFirstItemDataOfShownPerfectly()->dataID, 3);
  EXPECT_TRUE(RowsShowTheirPlaces());
  // Half a row in: the record is shown with a softness of half a row, not perfectly.
  view->Move(50.0f);
  // The scroll is now 350, so the upper 50 units of record 3 are cut off, exactly the softness
  // allowed in the next check.
  EXPECT_FALSE(view->IsItemShownPerfectly(3));
  EXPECT_TRUE(view->IsItemShown(3, 50));
}

TEST_F(PooledViewTest, ADragWhileFittingStaysRefusedAfterALongerList) {
  Build(5);
  Show(20);
  EXPECT_FALSE(sv->disableDragIfFits);
  // Three rows take 300 of the 500 units. This sets the flag, and the longer list that follows
  // does not clear it.
  Show(3);
  EXPECT_TRUE(sv->disableDragIfFits);
  Show(20);
  EXPECT_TRUE(sv->disableDragIfFits);
}

TEST_F(PooledViewTest, AClipChangeOfMoreThanOneUnitRealignsTheBeginPosition) {
  // The change counts by size, whichever its sign, and has to exceed 1: at exactly 1.0 the shift
  // of 30 survives both WrapContent calls.
  struct Case {
    float widthChange;
    bool realigned;
  } cases[] = {{1.5f, true}, {1.0f, false}, {-1.5f, true}};
  for (const auto& c : cases) {
    Build(5);
    Show(20);
    // Content shifted off the clip's top, as a clip area change would leave it.
    sv->MoveRelative({0, 30, 0});
    wrap->WrapContent();
    panel->baseClipRegion.z += c.widthChange;
    wrap->WrapContent();
    EXPECT_NEAR(Moved(), c.realigned ? 0 : 30, 0.01f) << c.widthChange;
    EXPECT_NEAR(view->GetScrollBeginPos().y, view->originScrollViewLocalPos.y + (c.realigned ? 0 : 0), 0.01f);
    Object::DestroyImmediate(panel->gameObject());
    Object::DestroyImmediate(view->gameObject());
  }
}

TEST_F(PooledViewTest, EmptyInitsAndAbsentIdsGiveNothing) {
  Build(5);
  const size_t pool = view->itemPool.size();
  // An empty list ends this Init early: no list is stored, the pool keeps its size, and the scale
  // effect stays off although it is asked for.
  view->Init(std::make_shared<ScrollViewBase::DataList>(), 3, true);
  StepFrames(2);
  EXPECT_EQ(view->itemDataList, nullptr);
  EXPECT_EQ(view->itemPool.size(), pool);
  EXPECT_FALSE(view->itemScaleAct);
  Show(5);
  EXPECT_EQ(view->GetData(42), nullptr);
  ASSERT_NE(view->GetData(4), nullptr);
  view->RemoveData(42);  // not in the list: nothing changes
  StepFrames(3);
  EXPECT_EQ(records->size(), 5u);
}

TEST_F(PooledViewTest, RemoveDataDropsTheFirstRecordWithTheIdAndKeepsTheCallersList) {
  Build(5);
  Show(8);
  auto kept = records;
  view->RemoveData(3);
  StepFrames(3);
  // The view shares the caller's list and does not copy it, so the removal shows in `kept` as
  // well. Afterwards ids and places differ, with record 4 at index 3, which is why
  // RowsShowTheirPlaces is not used here.
  EXPECT_EQ(view->itemDataList, kept);
  EXPECT_EQ(kept->size(), 7u);
  EXPECT_EQ(view->GetData(3), nullptr);
  EXPECT_NE(RowOf(4), nullptr);
}

// A row reused for another data list records its children once, not once per list.
TEST_F(PooledViewTest, AReusedRowRecordsItsChildrenAfresh) {
  Build(5);
  for (int round = 0; round < 3; ++round) {
    Show(6);
    for (const auto& ref : view->itemList) {
      EXPECT_EQ(ref->children.size(), ref->transform()->children().size()) << round;
      EXPECT_EQ(ref->childrenOriginLocalPos.size(), ref->children.size()) << round;
      EXPECT_NEAR(ref->moveLimit, 60, 1e-4f);
    }
  }
  ScrollViewItemBase* row = view->itemList[0].get();
  row->MoveVisual(20);
  EXPECT_NEAR(row->children[1]->localPosition().x, 80, 1e-4f);  // the mark, from 60
  // Half of the move limit of 60 is 30, taken from the recorded position: 60 - 30 = 30. Counting
  // from the current 80 would give 50.
  row->MoveVisualToLeft(0.5f);
  EXPECT_NEAR(row->children[1]->localPosition().x, 30, 1e-4f);
}

TEST_F(PooledViewTest, ListInitCentresOnARecordAndSortsATargetIntoView) {
  Build(5);
  records = Records(30);
  view->Init(records, 10, false);
  StepFrames(2);
  ASSERT_EQ(view->itemList.size(), 9u);
  // Record 10's row stands at the clip's centre.
  PooledRow* row = RowOf(10);
  ASSERT_NE(row, nullptr) << RowsShowTheirPlaces();
  // Corners 0 and 2 are opposite, so the mean of their heights is the clip's middle.
  EXPECT_NEAR(row->transform()->localPosition().y, (view->ClipCorner(0).y + view->ClipCorner(2).y) / 2, 0.01f);
  // The requested index is used up by the centring and goes back to -1, which stands for no
  // record.
  EXPECT_EQ(view->dataIndexForCenterOn, -1);
  EXPECT_TRUE(RowsShowTheirPlaces());
}

// Rows near the world origin grow by the quadratic ease-in, to twice their size at the origin;
// the effect stops with the object and starts again when it is enabled.
TEST_F(PooledViewTest, TheScaleEffectGrowsRowsNearTheOriginEveryFrame) {
  Build(5);
  records = Records(30);
  view->Init(records, -1, true);
  StepFrames(2);
  // Measured between two neighbouring rows in world space, because the effect works with world
  // distances and these need not equal the 100 local units.
  const float unit = RowOf(1)->transform()->position().y - RowOf(2)->transform()->position().y;
  ASSERT_GT(unit, 0);
  view->distLimit = 1.5f * unit;
  for (int round = 0; round < 2; ++round) {
    StepFrames(1);
    // With a limit of 1.5 rows the scale is 1 + (1 - d / 1.5)^2. Record 2 is at the origin and
    // gets 2; records 1 and 3 are one row away and get 1 + (1/3)^2 = 1 + 1/9; records 0 and 4 are
    // two rows away, outside the limit, and stay at 1.
    struct Case {
      int record;
      float scale;
    } cases[] = {{2, 2}, {1, 1 + 1.0f / 9}, {3, 1 + 1.0f / 9}, {0, 1}, {4, 1}};
    for (const auto& c : cases)
      EXPECT_NEAR(RowOf(c.record)->transform()->localScale().x, c.scale, 1e-3f) << c.record << " round " << round;
    view->gameObject()->SetActive(false);
    // Reset by hand while the effect is stopped, so a scale of 2 in the next round can only come
    // from the restarted effect.
    RowOf(2)->transform()->SetLocalScale({1, 1, 1});
    view->gameObject()->SetActive(true);
  }
}

class PooledScrollBarTest : public PooledViewTest {
 public:
  UIScrollBar* bar = nullptr;
  // The bar is handed over before Init. Its track stands at x 250, outside the list's right edge
  // at 200.
  void BeforeInit() override {
    UIPanel* barPanel = Panel("BarPanel", 3);
    UISprite* track = Sprite(barPanel->gameObject(), "white", 20, 500, 0, Color::white(), {250, 0, 0});
    UISprite* thumb = Sprite(track->gameObject(), "white", 20, 500, 1);
    bar = track->gameObject()->AddComponent<UIScrollBar>();
    bar->fillDirection = UIProgressBar::FillDirection::TopToBottom;
    bar->backgroundWidget = track;
    bar->foregroundWidget = thumb;
    view->SetScrollBar(bar);
  }
};

TEST_F(PooledScrollBarTest, RatiosSnapAtTheEndsAndSmoothedStepsTakeAFifth) {
  Build(5);
  Show(20);  // 1500 units to scroll
  // A smoothed step gives start + (ratio - start) / 5, and the ratio is not limited first: from 0
  // towards 3 it gives 0.6. From 0.96 towards 1 it gives 0.968, but from 0.99 it gives 0.992, near
  // enough to snap to 1.
  struct Case {
    float ratio;
    bool directly;
    float start, value;
  } cases[] = {
      {-0.2f, true, 0.5f, 0},     // negative: 0
      {0.9995f, true, 0.5f, 1},   // above 0.999: 1
      {0.0005f, true, 0.5f, 0},   // below 0.001: 0
      {0.5f, true, 0, 0.5f},      //
      {3, false, 0, 0.6f},        // a fifth of the way to 3
      {5, false, 0, 1},           // a fifth of the way to 5 passes 1
      {1, false, 0.96f, 0.968f},  //
      {1, false, 0.99f, 1},       // within 0.01 of 1: 1
  };
  for (const auto& c : cases) {
    bar->SetValue(c.start);
    // Moves by the difference between the wanted and the current position, so each case lands on
    // its ratio wherever the last one stopped.
    sv->MoveRelative({0, view->GetScrollBeginPos().y + c.ratio * 1500 - sv->transform()->localPosition().y, 0});
    view->UpdateScrollbar(c.directly);
    EXPECT_NEAR(bar->value(), c.value, 1e-4f) << c.ratio << " from " << c.start;
  }
}

TEST_F(PooledScrollBarTest, TheBarShowsOnlyWhenTheRowsOverflowAndNeverReadsNaN) {
  Build(5);
  // Five records fill the clip of 5 rows exactly and leave no distance to scroll, the case where a
  // ratio of distances would be 0 / 0.
  struct Case {
    int records;
    bool shown;
  } cases[] = {{20, true}, {5, false}, {3, false}, {6, true}};
  for (const auto& c : cases) {
    Show(c.records);
    EXPECT_EQ(bar->gameObject()->activeSelf(), c.shown) << c.records;
    view->UpdateScrollbar(true);
    EXPECT_FALSE(std::isnan(bar->value())) << c.records;
  }
  // The momentum steps move the bar too.
  Show(20);
  sv->MoveRelative({0, 1500, 0});
  ASSERT_TRUE(sv->onMomentumMove);
  // Called directly in place of real momentum. The list is at its end, ratio 1, and the bar moves
  // a fifth of the way from 0, so this step is smoothed.
  sv->onMomentumMove();
  EXPECT_NEAR(bar->value(), 0.2f, 1e-4f);
}

}  // namespace
