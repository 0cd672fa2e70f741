/*
 * Exercises the life of a UIPanelController, alone and on a navigation stack: opening and closing
 * tweens, hiding of covered panels, backdrops, touches beside the panel and depth. Tests with a
 * stack register a panel type or template before they push it by name, then step frames or seconds
 * and read flags, sizes or pixels; two tests take a panel from DirectPanel instead. A pushed panel
 * starts in a later frame and its tween needs time to end, so the steps between checks matter. The
 * backdrop templates are a shared singleton that some tests refill.
 */
#include <gtest/gtest.h>

#include "platform/anim/Collider2D.h"
#include "platform/engine/Log.h"
#include "platform/render/Display.h"
#include "tests/ui/navigation/NavigationTestBase.h"

using namespace engine;
using namespace Korvi;

namespace {

class UIPanelControllerTest : public NavigationTest {
 protected:
  struct Counts {
    int start = 0, close = 0, closed = 0;
  };
  /// Counts the panel's handler lists.
  static std::shared_ptr<Counts> Watch(UIPanelController* panel) {
    // The handlers hold the counts by shared pointer, so they stay valid for both the panel and
    // the test, whichever lets go first.
    auto counts = std::make_shared<Counts>();
    ui::EventDelegate::Add(panel->onStart, [counts] { ++counts->start; });
    ui::EventDelegate::Add(panel->onClose, [counts] { ++counts->close; });
    ui::EventDelegate::Add(panel->onClosed, [counts] { ++counts->closed; });
    return counts;
  }
};

TEST_F(UIPanelControllerTest, OpensAfterItStartsAndWhenItsTweenHasEnded) {
  auto* nav = MakeController([&](UINavigationController& n) { n.blockerPanel = AddBlocker(); });
  AddPanelType("Shop", {}, 0.5f);
  StepFrames(2);  // the scene root has opened (and hidden the blocker)
  UIPanelController* panel = nav->PushPanel("Shop");
  // Watching after the push still sees the start, because PushPanel returns before the panel has
  // started.
  auto counts = Watch(panel);
  EXPECT_TRUE(nav->isOpenedBlocker());
  StepFrames(1);
  EXPECT_TRUE(panel->isOpenning);
  EXPECT_FALSE(panel->isOpened);
  // 0.3 s falls short of the 0.5 s tween; the second step brings the total past 0.6 s, so the end
  // of the tween is what opens the panel and closes the blocker.
  StepSeconds(0.3);
  EXPECT_FALSE(panel->isOpened);
  EXPECT_TRUE(nav->isOpenedBlocker());
  StepSeconds(0.3);
  EXPECT_TRUE(panel->isOpened);
  EXPECT_EQ(counts->start, 1);
  EXPECT_FALSE(nav->isOpenedBlocker());
}

// Each case runs on a new panel: wait, act, check at once, wait again, check the end state.
// closedAtOnce tells a close that finishes inside the call from one that still has a reverse tween
// to play.
TEST_F(UIPanelControllerTest, LifecycleTable) {
  struct Case {
    const char* name;
    UIPanelControllerConfig config;
    float tween;
    std::function<void(UIPanelController*)> act;  // after the panel has opened, or instead of opening
    bool opened, closedAtOnce;
    int starts, closes;
  };
  UIPanelControllerConfig manual;
  manual.manuallyStart = true;
  const Case cases[] = {
      {"manuallyStart stays prepared", manual, 0, nullptr, false, false, 0, 0},
      {"manuallyStart opens on Open, a second Open does nothing", manual, 0.2f,
       [](UIPanelController* p) {
         p->Open();
         p->Open();
       },
       true, false, 1, 0},
      {"Close plays the tween in reverse first", {}, 0.2f, [](UIPanelController* p) { p->Close(); }, true, false, 1, 1},
      {"Close(true) skips the reverse tween", {}, 0.2f, [](UIPanelController* p) { p->Close(true); }, true, true, 1, 1},
      {"Close twice closes once",
       {},
       0,
       [](UIPanelController* p) {
         // The zero-length tween makes the first Close finish inside the call, so the second one
         // reaches a panel that is already closed.
         p->Close();
         p->Close();
       },
       true,
       true,
       1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIPanelController* panel = DirectPanel(c.config, c.tween);
    auto counts = Watch(panel);
    // 0.5 s is longer than the longest tween here, 0.2 s, so a panel that opens by itself is open
    // before act runs.
    StepSeconds(0.5);
    if (c.act) c.act(panel);
    EXPECT_EQ(panel->isClosed, c.closedAtOnce);
    StepSeconds(0.5);
    // isOpened stays true after a close; the closing cases expect it set together with isClosed.
    EXPECT_EQ(panel->isOpened, c.opened);
    EXPECT_EQ(panel->isClosed, panel->isClosing) << "a closing panel has closed once its reverse tween ended";
    EXPECT_EQ(counts->start, c.starts);
    EXPECT_EQ(counts->close, c.closes);
    EXPECT_EQ(counts->closed, c.closes);
    Object::DestroyImmediate(panel->gameObject());
  }
}

TEST_F(UIPanelControllerTest, DeactivateOnStartHidesTheChildrenUntilTheFrameAfterStart) {
  UIPanelControllerConfig config;
  config.deactivateOnStart = true;
  UIPanelController* panel = DirectPanel(config, 0.2f);
  GameObject* body = panel->transform()->Find("Body")->gameObject();
  EXPECT_FALSE(body->activeSelf());
  EXPECT_FLOAT_EQ(panel->GetComponent<ui::UIWidget>()->alpha(), 0);
  StepFrames(1);  // starts, and opens at the end of this frame
  EXPECT_TRUE(body->activeSelf());
  EXPECT_FLOAT_EQ(panel->GetComponent<ui::UIWidget>()->alpha(), 1);
  // The panel's own alpha is back at 1 while the sprite in Body is still near 0: the tween drives
  // the sprite, and the tolerance allows for a first small step.
  EXPECT_NEAR(body->GetComponent<ui::UISprite>()->alpha(), 0, 0.01f) << "its tween starts from the beginning";
  StepSeconds(0.3);
  EXPECT_TRUE(panel->isOpened);
  EXPECT_FLOAT_EQ(body->GetComponent<ui::UISprite>()->alpha(), 1);
}

TEST_F(UIPanelControllerTest, HidePreviousPanelsHidesAllButAlwaysShowUntilItIsPopped) {
  auto* nav = MakeController();
  UIPanelControllerConfig stays, hides;
  stays.alwaysShow = true;
  hides.hidePreviousPanels = true;
  AddPanelType("A");
  AddPanelType("Stays", stays);
  AddPanelType("Hides", hides);
  UIPanelController* a = nav->PushPanel("A");
  UIPanelController* kept = nav->PushPanel("Stays");
  // The stack is now root, A, Stays and finally Hides; this push hides the root and A but passes
  // over Stays.
  nav->PushPanel("Hides");
  EXPECT_FALSE(rootPanel->gameObject()->activeSelf());
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_TRUE(kept->gameObject()->activeSelf());
  nav->PopPanel();
  EXPECT_TRUE(kept->gameObject()->activeSelf());
  // Popping Stays makes A the top and shows only A; the root below it stays hidden.
  nav->PopPanel();
  EXPECT_TRUE(a->gameObject()->activeSelf()) << "the new top shows again";
  EXPECT_FALSE(rootPanel->gameObject()->activeSelf());
}

TEST_F(UIPanelControllerTest, AutoHideRestoresExactlyWhatItHid) {
  auto* nav = MakeController();
  GameObject* shown = Child("Shown", rootPanel->gameObject());
  GameObject* hidden = Child("Hidden", rootPanel->gameObject());
  // Already inactive before the first push, so it must not be among the targets switched on again
  // later.
  hidden->SetActive(false);
  rootPanel->autoHideTargets = {shown, hidden};
  AddPanelType("A");
  nav->PushPanel("A");
  EXPECT_FALSE(shown->activeSelf());
  // Recording now would find shown already inactive and lose the fact that it has to come back.
  nav->PushPanel("A");  // a second panel above does not record again
  nav->PopPanel();
  EXPECT_FALSE(shown->activeSelf());
  nav->PopPanel();
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_FALSE(hidden->activeSelf()) << "it was hidden before, so it stays hidden";
  EXPECT_TRUE(rootPanel->disabledTargets.empty());
}

TEST_F(UIPanelControllerTest, TheBackdropReachesTenPastEachEdgeBelowThePanel) {
  auto* nav = MakeController();
  AddPanelType("A", {}, 0, Color(1, 1, 1, 1));
  UIPanelController* panel = nav->PushPanel("A", PanelBackdropType::Black);
  ui::UIWidget* backdrop = panel->GetBackdrop();
  ASSERT_NE(backdrop, nullptr);
  EXPECT_EQ(backdrop->depth(), UIPanelController::BACKDROP_DEPTH_2D);
  EXPECT_FLOAT_EQ(backdrop->transform()->localPosition().z, UIPanelController::BACKDROP_DEPTH_3D);
  StepFrames(2);
  EXPECT_EQ(backdrop->width(), kPanelWidth + 20);
  EXPECT_EQ(backdrop->height(), kPanelHeight + 20);
  // The scene root is blue; the panel is white over the black backdrop.
  const Color32 white(255, 255, 255, 255);
  EXPECT_TRUE(Near(PixelAt(0, 0), white));
  EXPECT_TRUE(Near(PixelAt(kPanelWidth / 2.0f - 2, 0), white));
  // 5 past the corner lies in the 10 unit rim, so black hides the blue root; 8 past the right edge
  // is still in it and 12 is out.
  const Color32 edge = PixelAt(kPanelWidth / 2.0f + 5, kPanelHeight / 2.0f + 5);
  EXPECT_LT(edge.b, 60) << "the backdrop covers the blue root 10 past the corner";
  EXPECT_LT(PixelAt(kPanelWidth / 2.0f + 8, 0).b, 60);
  EXPECT_GT(PixelAt(kPanelWidth / 2.0f + 12, 0).b, 200);
  EXPECT_GT(PixelAt(kPanelWidth / 2.0f + 15, kPanelHeight / 2.0f + 15).b, 200) << "beyond it the root shows";
}

TEST_F(UIPanelControllerTest, FixBackdropSizeTakesTheBoxColliderSize) {
  Templates::Register("Test/SmallBackdrop", [](GameObject& go) {
    // These 10 x 10 must not decide the size; the collider below does, with its fractions cut:
    // 300.7 gives 300, not a rounded 301.
    go.AddComponent<ui::UISprite>()->SetDimensions(10, 10);
    go.AddComponent<BoxCollider2D>()->size = Vector2(300.7f, 200.2f);
  });
  auto& backdrops = PanelBackdropTemplates::instance();
  backdrops.table.clear();
  backdrops.items = {{"Gray", "Test/SmallBackdrop"}};
  auto* nav = MakeController();
  UIPanelControllerConfig config;
  config.backdropType = PanelBackdropType::Gray;
  config.fixBackdropSize = true;
  AddPanelType("A", config);
  UIPanelController* panel = nav->PushPanel("A");
  StepFrames(2);
  EXPECT_EQ(panel->GetBackdrop()->width(), 300);
  EXPECT_EQ(panel->GetBackdrop()->height(), 200);
}

TEST_F(UIPanelControllerTest, ABackdropTypeWithoutTemplateGivesNoBackdrop) {
  auto& backdrops = PanelBackdropTemplates::instance();
  backdrops.table.clear();
  // Only Gray has an entry, so Black finds none and gives null just as None does, and the panel is
  // pushed all the same.
  backdrops.items = {{"Gray", NavigationTemplates::GRAY_BACKDROP}};
  auto* nav = MakeController();
  AddPanelType("A");
  EXPECT_EQ(nav->PushPanel("A", PanelBackdropType::Black)->GetBackdrop(), nullptr);
  EXPECT_EQ(nav->PushPanel("A", PanelBackdropType::None)->GetBackdrop(), nullptr);
  EXPECT_NE(nav->PushPanel("A", PanelBackdropType::Gray)->GetBackdrop(), nullptr);
}

TEST_F(UIPanelControllerTest, BackdropKeysMustBeTypeNamesGivenOnce) {
  auto& backdrops = PanelBackdropTemplates::instance();
  // The first list has the wrong case, the second repeats a key. Neither fails when assigned; the
  // exception comes from the lookup.
  for (const auto& items :
       std::vector<std::vector<PanelBackdropTemplate>>{{{"gray", "x"}}, {{"Gray", "x"}, {"Gray", "y"}}}) {
    backdrops.table.clear();
    backdrops.items = items;
    EXPECT_THROW(backdrops[PanelBackdropType::Gray], ArgumentError);
  }
}

TEST_F(UIPanelControllerTest, AMissingRenderQueueModifierIsLoggedAndSkipped) {
  auto* nav = MakeController();
  Templates::Register("Test/WithModifiers", [](GameObject& go) {
    UIPanelController* panel = BuildPanel(go, {}, 0);
    auto* modifier = go.AddComponent<RenderQueueModifier>();
    // The null at index 0 must not end the work on the list: the entry at index 1 still gets the
    // backdrop as its target.
    panel->renderQueueModifiers = {nullptr, modifier};
  });
  PanelTemplates::instance().templates.push_back({"M", "Test/WithModifiers"});
  UIPanelController* panel = nav->PushPanel("M", PanelBackdropType::Gray);
  EXPECT_TRUE(LogContains("renderQueueModifiers[0] is NULL"));
  EXPECT_FALSE(LogContains("renderQueueModifiers[1] is NULL"));
  EXPECT_EQ(panel->GetComponent<RenderQueueModifier>()->target.get(), panel->GetBackdrop());
}

TEST_F(UIPanelControllerTest, CatchFallThroughTouchEventFiresOnThePressOnly) {
  auto* nav = MakeController();
  AddPanelType("A");
  UIPanelController* panel = nav->PushPanel("A", PanelBackdropType::Transparent);
  StepFrames(2);
  int presses = 0, clicks = 0;
  // The second argument picks the event: false fires on press, true on a click.
  panel->CatchFallThroughTouchEvent([&] { ++presses; }, false);
  // 5 past the edge misses the panel but hits the backdrop, which reaches 10 past it.
  const float outside = kPanelWidth / 2.0f + 5;
  Press(outside, 0);
  EXPECT_EQ(presses, 1);
  Release(outside, 0);
  EXPECT_EQ(presses, 1) << "releasing does not fire";
  panel->CatchFallThroughTouchEvent(nullptr, false);
  Tap(outside, 0);
  EXPECT_EQ(presses, 1) << "an empty callback removes the press handler";
  panel->CatchFallThroughTouchEvent([&] { ++clicks; }, true);
  Tap(outside, 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIPanelControllerTest, SetDepthMovesTheChildPanelsWithIt) {
  UIPanelControllerConfig config;
  config.fixChildPanelDepth = true;
  auto* nav = MakeController();
  Templates::Register("Test/Nested", [config](GameObject& go) {
    BuildPanel(go, config, 0);
    GameObject* inner = ui::Make::Child(&go, "Inner");
    inner->AddComponent<ui::UIPanel>()->SetDepth(3);
    inner->SetActive(false);
  });
  PanelTemplates::instance().templates.push_back({"N", "Test/Nested"});
  UIPanelController* panel = nav->PushPanel("N");
  EXPECT_EQ(panel->uiPanel->depth(), 155);
  // 155 + 3: the inner panel keeps its distance, and it is moved although it is inactive.
  EXPECT_EQ(panel->transform()->Find("Inner")->gameObject()->GetComponent<ui::UIPanel>()->depth(), 158);
}

}  // namespace
