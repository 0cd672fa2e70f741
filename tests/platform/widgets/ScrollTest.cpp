#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/widgets/SpringPanel.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICenterOnChild.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIScrollView.h"
#include "platform/widgets/UIWrapContent.h"
#include "tests/platform/widgets/WidgetTestBase.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A vertical scroll view of 400 x 300 at the centre with a full-size drag background.
class ScrollTest : public WidgetTest {
 protected:
  UIPanel* panel = nullptr;
  UIScrollView* sv = nullptr;
  GameObject* content = nullptr;
  UISprite* background = nullptr;

  void SetUp() override {
    WidgetTest::SetUp();
    RenderPipeline::SetEnabled(false);  // positions only: no pixels needed
    panel = Panel("scroll", 2);
    panel->clipping = Clipping::SoftClip;
    panel->baseClipRegion = Vector4(0, 0, 400, 300);
    sv = panel->gameObject()->AddComponent<UIScrollView>();
    sv->movement = UIScrollView::Movement::Vertical;
    // The background catches drags between rows; it lives outside the content so it does not scroll.
    UIPanel* back = Panel("back", 1);
    background = Sprite(back->gameObject(), "white", 400, 300, 0, Color(0.1f, 0.1f, 0.1f, 1));
    background->gameObject()->AddComponent<UIDragScrollView>()->scrollView = sv;
    content = Child("content", panel->gameObject());
  }

  // Rows of 100 x 100 from the top of the view downwards.
  void Rows(int n) {
    for (int i = 0; i < n; ++i) {
      UISprite* row = Sprite(content, "white", 380, 90, 1, Color::white(), {0, 100.0f - 100 * i, 0});
      row->gameObject()->AddComponent<UIDragScrollView>();
    }
  }

  void Fling(float fromY, float dy, int frames) {
    Press(0, fromY);
    for (int i = 1; i <= frames; ++i) MoveTo(0, fromY + dy * i / frames);
    Release(0, fromY + dy);
  }
  float y() const { return panel->transform()->localPosition().y; }
};

TEST_F(ScrollTest, DragMovesContentOneForOneAndKeepsTheClipRegionOnScreen) {
  Rows(10);
  StepFrames(1);
  Press(0, 0);
  MoveTo(0, 20);
  MoveTo(0, 60);
  EXPECT_NEAR(y(), 60, 0.5f);
  EXPECT_NEAR(panel->clipOffset().y, -60, 0.5f);
  EXPECT_TRUE(sv->isDragging());
  // Horizontal finger movement does not move a vertical list.
  MoveTo(80, 60);
  EXPECT_NEAR(panel->transform()->localPosition().x, 0, 0.01f);
}

TEST_F(ScrollTest, FlingKeepsMovingAfterReleaseThenSlowsToAStop) {
  Rows(30);
  StepFrames(1);
  Fling(-100, 150, 3);  // fast: 50 px a frame
  float atRelease = y();
  StepFrames(10);
  float later = y();
  EXPECT_GT(later, atRelease + 50);  // momentum carried the content on
  StepSeconds(3);
  float rest = y();
  StepFrames(5);
  EXPECT_FLOAT_EQ(y(), rest);  // and it came to rest
  EXPECT_NEAR(sv->currentMomentum().magnitude(), 0, 1e-3f);
}

TEST_F(ScrollTest, HoldingStillBeforeReleaseLeavesNoMomentum) {
  Rows(30);
  StepFrames(1);
  Press(0, -100);
  MoveTo(0, -50);
  MoveTo(0, 0);
  StepFrames(20);  // finger held still
  Release(0, 0);
  float atRelease = y();
  StepFrames(30);
  EXPECT_NEAR(y(), atRelease, 1.0f);
}

TEST_F(ScrollTest, ContentDraggedPastTheTopSpringsBackAndFollowsAtHalfSpeed) {
  Rows(10);
  StepFrames(1);
  Press(0, 0);
  MoveTo(0, -20);
  MoveTo(0, -100);  // dragging down past the top edge
  EXPECT_LT(y(), 0);
  EXPECT_GT(y(), -80);  // rubber band: less than the finger's 100
  Release(0, -100);
  StepSeconds(1.5);
  // Back with the top row's top edge (145) at the view's top (150).
  EXPECT_NEAR(y(), 5, 0.5f);
  // And past the bottom: the content is 990 high in a view of 300.
  sv->SetDragAmount(0, 1, true);
  EXPECT_NEAR(y(), 695, 1.0f);
  Fling(0, 300, 3);
  StepSeconds(2);
  EXPECT_NEAR(y(), 695, 1.0f);
}

// A list as the game builds one: rows that are buttons and know nothing of the list, no
// background behind it, 10 units of margin beside the rows and between them.
TEST_F(ScrollTest, AListScrollsFromAnywhereOnItButNotFromWhatCoversIt) {
  background->gameObject()->SetActive(false);
  for (int i = 0; i < 30; ++i) {
    UISprite* row = Sprite(content, "white", 380, 90, 1, Color::white(), {0, 100.0f - 100 * i, 0});
    row->raycastTarget = true;
    row->gameObject()->AddComponent<UIButton>();
  }
  // Something drawn over the list's bottom: a bar of a higher panel.
  UIPanel* over = Panel("over", 5);
  Sprite(over->gameObject(), "white", 400, 60, 0, Color::gray(), {0, -120, 0})->raycastTarget = true;
  StepFrames(1);
  struct Case {
    const char* where;
    float x, y;
    bool scrolls;
  };
  for (const Case& c : {Case{"on a row's button", 0, 60, true}, Case{"between two rows", 0, 50, true},
                        Case{"on the margin beside the rows", 195, 0, true},
                        Case{"outside the view", 0, 200, false}, Case{"on the bar over the list", 0, -120, false}}) {
    SCOPED_TRACE(c.where);
    sv->ResetPosition();
    StepFrames(1);
    const float before = y();
    Press(c.x, c.y);
    MoveTo(c.x, c.y + 10);
    MoveTo(c.x, c.y + 40);
    MoveTo(c.x, c.y + 40);  // held still: no fling
    StepFrames(10);
    Release(c.x, c.y + 40);
    StepFrames(30);
    if (c.scrolls)
      EXPECT_GT(y(), before + 25);
    else
      EXPECT_NEAR(y(), before, 0.01f);
    // The wheel turns the list wherever the pointer rests on it.
    engine::Input::InjectPointerMove(Screen(c.x, c.y));
    StepFrames(1);
    const float beforeWheel = y();
    engine::Input::InjectScroll({0, -1});  // one notch down: later rows come up
    StepSeconds(1);
    if (c.scrolls)
      EXPECT_GT(y(), beforeWheel + 10);
    else
      EXPECT_NEAR(y(), beforeWheel, 0.01f);
  }
}

TEST_F(ScrollTest, ADragThatStartsOnAButtonScrollsAndDoesNotClick) {
  Rows(10);
  int clicks = 0;
  GameObject* first = content->transform()->children()[0]->gameObject();
  EventDelegate::Add(first->AddComponent<UIButton>()->onClick, [&clicks] { ++clicks; });
  StepFrames(1);
  Tap(0, 100);
  EXPECT_EQ(clicks, 1);
  // A little wobble of the finger is still a tap.
  Press(0, 100);
  MoveTo(0, 103);
  Release(0, 100);
  EXPECT_EQ(clicks, 2);
  // Down past the click threshold and back to the start: a scroll, not a click.
  Press(0, 100);
  MoveTo(0, 80);
  MoveTo(0, 60);
  MoveTo(0, 80);
  MoveTo(0, 100);
  Release(0, 100);
  EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollTest, ContentThatFitsDoesNotDragWhenAsked) {
  Rows(2);
  sv->disableDragIfFits = true;
  StepFrames(1);
  Press(0, 0);
  MoveTo(0, 50);
  MoveTo(0, 100);
  Release(0, 100);
  StepFrames(5);
  EXPECT_NEAR(y(), 0, 0.01f);
  EXPECT_FALSE(sv->canMoveVertically());
  // Nor does the wheel move it, along the list or across it.
  engine::Input::InjectScroll({0, -3});
  StepSeconds(1);
  EXPECT_NEAR(y(), 0, 0.01f);
  EXPECT_NEAR(panel->transform()->localPosition().x, 0, 0.01f);
}

TEST_F(ScrollTest, ScrollBarFollowsTheContentAndMovesIt) {
  Rows(10);
  UIPanel* barPanel = Panel("bars", 3);
  UISprite* track = Sprite(barPanel->gameObject(), "white", 10, 300, 0, Color::gray(), {210, 0, 0});
  UISprite* thumb = Sprite(track->gameObject(), "white", 10, 30, 1, Color::red());
  auto* bar = track->gameObject()->AddComponent<UIScrollBar>();
  bar->backgroundWidget = track;
  bar->foregroundWidget = thumb;
  sv->verticalScrollBar = bar;
  StepFrames(2);
  EXPECT_NEAR(bar->value(), 0, 0.01f);
  EXPECT_NEAR(bar->barSize(), 300.0f / 990.0f, 0.01f);
  sv->SetDragAmount(0, 0.5f, true);
  StepFrames(1);
  EXPECT_NEAR(bar->value(), 0.5f, 0.01f);
  bar->SetValue(1);  // moving the bar moves the content
  StepFrames(1);
  EXPECT_NEAR(y(), 695, 1.0f);
}

TEST_F(ScrollTest, WrapContentRebindsRowsWhileScrollingAThousandRecords) {
  sv->restrictWithinPanel = true;
  const int rows = 7, records = 1000;
  auto* wrap = content->AddComponent<UIWrapContent>();
  wrap->itemSize = 100;
  wrap->minIndex = -(records - 1);
  wrap->maxIndex = 0;
  std::vector<int> shown(rows, 1);  // the record each row shows
  std::set<int> seen;
  for (int i = 0; i < rows; ++i) {
    UISprite* row = Sprite(content, "white", 380, 90, 1);
    row->gameObject()->AddComponent<UIDragScrollView>();
  }
  wrap->onInitializeItem = [&](GameObject*, int wrapIndex, int realIndex) {
    ASSERT_LE(realIndex, 0);
    ASSERT_GE(realIndex, -(records - 1));
    shown[wrapIndex] = -realIndex;
    seen.insert(-realIndex);
  };
  StepFrames(2);
  EXPECT_EQ(shown[0], 0);
  EXPECT_EQ(shown[6], 6);
  // Scroll down page by page to the end.
  for (int i = 0; i < 200; ++i) {
    sv->MoveRelative({0, 500, 0});
    StepFrames(1);
  }
  StepSeconds(2);
  EXPECT_EQ(seen.size(), static_cast<size_t>(records));
  int last = *std::max_element(shown.begin(), shown.end());
  EXPECT_EQ(last, records - 1);
  // The rows on screen are consecutive records.
  std::vector<int> sorted = shown;
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 1; i < sorted.size(); ++i) EXPECT_EQ(sorted[i], sorted[i - 1] + 1);
  // Past the end it springs back so that the last record (top at -99855) sits at the bottom of the view.
  Fling(0, 300, 3);
  StepSeconds(2);
  EXPECT_NEAR(y(), 99795, 1.0f);
  EXPECT_EQ(*std::max_element(shown.begin(), shown.end()), records - 1);
}

TEST_F(ScrollTest, CentreOnChildSpringsTheNearestChildIntoTheMiddle) {
  auto* grid = content->AddComponent<UIGrid>();
  grid->arrangement = UIGrid::Arrangement::Vertical;
  grid->cellHeight = 100;
  for (int i = 0; i < 8; ++i) Sprite(content, "white", 300, 80, 1)->gameObject()->AddComponent<UIDragScrollView>();
  auto* centre = content->AddComponent<UICenterOnChild>();
  GameObject* centred = nullptr;
  centre->onCenter = [&](GameObject* go) { centred = go; };
  StepFrames(2);
  Press(0, 0);
  MoveTo(0, 100);
  MoveTo(0, 230);
  StepFrames(10);  // held still: no fling
  Release(0, 230);
  StepSeconds(2);
  ASSERT_NE(centred, nullptr);
  EXPECT_EQ(centred, content->transform()->GetChild(2)->gameObject());
  EXPECT_NEAR(y(), 200, 0.5f);
  // With a page threshold, a short drag that leaves child 2 nearest still turns to child 3.
  centre->nextPageThreshold = 30;
  Press(0, 0);
  MoveTo(0, 20);
  MoveTo(0, 40);
  StepFrames(10);
  Release(0, 40);
  StepSeconds(2);
  EXPECT_EQ(centred, content->transform()->GetChild(3)->gameObject());
  EXPECT_NEAR(y(), 300, 0.5f);
}

TEST_F(ScrollTest, SpringLerpStepsPerWholeMillisecondAndSpringPanelLands) {
  struct Case {
    float dt, expected;
  } cases[] = {
      {0.0f, 0.0f},
      {0.0004f, 0.0f},  // rounds to 0 ms
      {0.001f, 0.02f},  // one step of strength 20 / 1000
      {0.016f, 1 - std::pow(0.98f, 16.0f)},
      {5.0f, 1 - std::pow(0.98f, 1000.0f)},  // capped at one second
  };
  for (const auto& c : cases) EXPECT_NEAR(UIMath::SpringLerp(0.0f, 1.0f, 20, c.dt), c.expected, 1e-5f) << c.dt;
  SpringPanel* sp = SpringPanel::Begin(panel->gameObject(), {0, 120, 0}, 13);
  bool finished = false;
  sp->onFinished = [&] { finished = true; };
  StepSeconds(2);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(sp->enabled());
  EXPECT_FLOAT_EQ(y(), 120);
  EXPECT_FLOAT_EQ(panel->clipOffset().y, -120);
}

TEST_F(ScrollTest, GridPlacesCellsInLinesAroundItsPivot) {
  auto* grid = content->AddComponent<UIGrid>();
  grid->cellWidth = 100;
  grid->cellHeight = 50;
  grid->maxPerLine = 2;
  for (int i = 0; i < 5; ++i) Child("c" + std::to_string(i), content);
  content->transform()->GetChild(4)->gameObject()->SetActive(false);  // hidden ones take no cell
  grid->Reposition();
  auto pos = [&](int i) { return content->transform()->GetChild(i)->localPosition(); };
  EXPECT_EQ(pos(0), (Vector3{0, 0, 0}));
  EXPECT_EQ(pos(1), (Vector3{100, 0, 0}));
  EXPECT_EQ(pos(2), (Vector3{0, -50, 0}));
  EXPECT_EQ(pos(3), (Vector3{100, -50, 0}));
  grid->pivot = Pivot::Center;
  grid->Reposition();
  EXPECT_EQ(pos(0), (Vector3{-50, 25, 0}));
  EXPECT_EQ(pos(3), (Vector3{50, -25, 0}));
}

TEST_F(ScrollTest, TableSizesColumnsAndRowsByTheirWidestAndTallestCells) {
  auto* table = content->AddComponent<UITable>();
  table->columns = 2;
  const int sizes[4][2] = {{100, 40}, {50, 80}, {120, 20}, {10, 10}};
  for (auto& s : sizes) {
    UISprite* cell = Sprite(content, "white", s[0], s[1], 1);
    cell->SetPivot(Pivot::TopLeft);
    cell->transform()->SetLocalPosition({});
  }
  table->Reposition();
  auto pos = [&](int i) { return content->transform()->GetChild(i)->localPosition(); };
  EXPECT_EQ(pos(0), (Vector3{0, 0, 0}));
  EXPECT_EQ(pos(1), (Vector3{120, 0, 0}));  // the first column is as wide as its widest cell
  EXPECT_EQ(pos(2), (Vector3{0, -80, 0}));  // the first row is as tall as its tallest
  EXPECT_EQ(pos(3), (Vector3{120, -80, 0}));
}

}  // namespace

namespace {

TEST_F(ScrollTest, RelativeWidgetBoundsCoverActiveWidgetsAndClipMovesAreReported) {
  Rows(3);  // rows of 380 x 90 at y 100, 0, -100
  content->transform()->GetChild(2)->gameObject()->SetActive(false);
  Bounds b = UIMath::CalculateRelativeWidgetBounds(panel->transform(), content->transform());
  EXPECT_NEAR(b.min().x, -190, 0.01f);
  EXPECT_NEAR(b.max().y, 145, 0.01f);
  EXPECT_NEAR(b.min().y, -45, 0.01f);  // the inactive third row does not count
  int moves = 0;
  panel->onClipMove = [&](UIPanel* p) {
    ++moves;
    EXPECT_EQ(p, panel);
  };
  sv->MoveRelative({0, 30, 0});
  sv->MoveRelative({0, 0, 0});  // no movement, no report
  EXPECT_EQ(moves, 1);
}

}  // namespace
