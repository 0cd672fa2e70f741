/*
 * Checks the controller's panel stack through its public calls: where pushed panels are placed,
 * what popping and closing remove, what the histories keep, and when the back key may act. Most
 * tests build a controller over the scene's root panel, push the registered types "A" and "B", and
 * read the stack straight away, stepping frames where opening or destruction needs them. The cover
 * and the blocker come in through MakeController's setup, before the controller wakes. The last
 * tests cover the Escape key's forwarding and the controller's toasts.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/runtime/Errors.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "tests/ui/navigation/NavigationTestBase.h"
#include "ui/navigation/BackButtonController.h"
#include "ui/toast/ToastMessageLayer.h"
#include "ui/toast/ToastTemplates.h"

using namespace engine;
using namespace Korvi;

namespace {

class UINavigationControllerTest : public NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    AddPanelType("A");
    AddPanelType("B");
  }
  // Compares the depth twice, since the controller's own number and the one its UIPanel draws with
  // could drift apart.
  static void ExpectPlaced(const UIPanelController* panel, int depth, float z) {
    EXPECT_EQ(panel->panelDepth, depth);
    EXPECT_EQ(panel->uiPanel->depth(), depth);
    EXPECT_FLOAT_EQ(panel->transform()->localPosition().z, z);
  }
};

TEST_F(UINavigationControllerTest, DepthsAndZFollowTheStack) {
  auto* nav = MakeController();
  ExpectPlaced(rootPanel, 55, -600);
  EXPECT_EQ(nav->topPanelType(), "STATIC");
  EXPECT_TRUE(nav->isStaticPanelTop());
  EXPECT_FALSE(nav->hasOpenedPanel());
  // Pushed panels start at depth 155 and go up by 5, while z moves by -600 for each place on the
  // stack: the root at -600, then -1200, then -1800.
  ExpectPlaced(nav->PushPanel("A"), 155, -1200);
  ExpectPlaced(nav->PushPanel("B"), 160, -1800);
  EXPECT_EQ(nav->topPanelType(), "B");
  nav->PopPanel();
  EXPECT_EQ(nav->topPanelType(), "A");
  // Takes the same place as the popped "B", so popping gives its depth back.
  ExpectPlaced(nav->PushPanel("B"), 160, -1800);
  nav->PushPanel("A");
  nav->PushPanel("B");
  std::vector<UIPanelController*> removed = nav->PopToRootPanel();
  // The pushed A, B, A and B; the root panel itself stays. The push at the end gets 155 again,
  // which shows that the depth has been wound back too.
  ASSERT_EQ(removed.size(), 4u);
  EXPECT_EQ(removed.front()->panelType, "B") << "top first";
  EXPECT_EQ(removed.back()->panelType, "A");
  EXPECT_EQ(nav->panels.size(), 1u);
  EXPECT_EQ(nav->topPanelType(), "STATIC");
  ExpectPlaced(nav->PushPanel("A"), 155, -1200);
}

TEST_F(UINavigationControllerTest, ATemplateRootIsAnOpenedPanelTheBackKeyRemoves) {
  auto* nav = MakeController([](UINavigationController& n) {
    n.isDynamicRoot = true;
    n.rootPanelType = "A";
  });
  UIPanelController* root = nav->rootPanel.get();
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root, rootPanel) << "the template root, not the scene's panel";
  // A mix of both kinds: the depth of a pushed panel, 155, with the z of the lowest place on the
  // stack, -600.
  ExpectPlaced(root, 155, -600);
  EXPECT_TRUE(nav->hasOpenedPanel());
  nav->GoBack();
  EXPECT_TRUE(nav->panels.empty());
}

TEST_F(UINavigationControllerTest, NoRootPanelIsAnError) {
  root->SetActive(false);
  auto* nav = root->AddComponent<UINavigationController>();
  // Keeps activation from running the wake, so that the error comes out of the ManualAwake call,
  // where the test can catch it.
  nav->useManualAwake = true;
  root->SetActive(true);
  EXPECT_THROW(nav->ManualAwake(), GeneralError);
  EXPECT_THROW(nav->PopPanel(), GeneralError);
  EXPECT_THROW(nav->PopPanel(nullptr), GeneralError);
}

TEST_F(UINavigationControllerTest, AnUnknownTypeFailsThePushAndChangesNothing) {
  auto* nav = MakeController();
  EXPECT_THROW(nav->PushPanel("Nope"), KeyNotFoundError);
  EXPECT_EQ(nav->topPanelType(), "STATIC");
  EXPECT_EQ(nav->panels.size(), 1u);
  // Depth 155 shows that the failed push did not use up a depth.
  ExpectPlaced(nav->PushPanel("A"), 155, -1200);
}

TEST_F(UINavigationControllerTest, GetPanelFindsTheTopmostOrWithReverseTheLowest) {
  auto* nav = MakeController();
  UIPanelController* first = nav->PushPanel("A");
  nav->PushPanel("B");
  UIPanelController* second = nav->PushPanel("A");
  nav->PushPanel("B");
  // From the bottom the stack is root, A, B, A, B, so the two searches meet different "A" panels.
  EXPECT_EQ(nav->GetPanel("A"), second);
  EXPECT_EQ(nav->GetPanel("A", true), first);
  EXPECT_EQ(nav->GetPanel("C"), nullptr);
}

TEST_F(UINavigationControllerTest, PopToPanelStopsAtTheTypeAndIgnoresATypeNotOnTheStack) {
  auto* nav = MakeController();
  nav->PushPanel("A");
  nav->PushPanel("B");
  nav->PushPanel("B");
  // A type that is not on the stack must not empty it while searching: nothing is popped, and a
  // warning is logged instead.
  EXPECT_TRUE(nav->PopToPanel("Missing").empty());
  EXPECT_EQ(nav->panels.size(), 4u);
  EXPECT_EQ(CountLogs("PopToPanel", LogType::Warning), 1);
  std::vector<UIPanelController*> removed = nav->PopToPanel("A");
  EXPECT_EQ(removed.size(), 2u);
  EXPECT_EQ(nav->topPanelType(), "A");
  // Back to the depth of the "A" now on top, so the next push would again follow directly above
  // it.
  EXPECT_EQ(nav->dynamicDepth, 155);
}

TEST_F(UINavigationControllerTest, ClosingAPanelBelowTheTopRemovesThatPanel) {
  auto* nav = MakeController();
  UIPanelController* a = nav->PushPanel("A");
  UIPanelController* b = nav->PushPanel("B");
  StepFrames(2);
  // The panel asks for its own removal from under "B"; simply popping the top here would take the
  // wrong one.
  a->Close(true);
  ASSERT_EQ(nav->panels.size(), 2u);
  EXPECT_EQ(nav->topPanel(), b);
  EXPECT_EQ(nav->panels.front().get(), rootPanel);
  // The stack changes at once, but the object goes only as the frame runs. The two controllers
  // left are the root's and b's.
  StepFrames(1);
  EXPECT_EQ(Object::FindObjectsOfType<UIPanelController>().size(), 2u) << "a's object is gone, b's is not";
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_NE(nav->GetNavigationHistoryLog().find("PNL:-A"), std::string::npos);
}

TEST_F(UINavigationControllerTest, HistoriesRecordTheirTextsAndKeepTheNewest) {
  auto* nav = MakeController([&](UINavigationController& n) { n.blockerPanel = AddBlocker(); });
  nav->PushPanel("A");
  nav->PopPanel();
  // Index 0 is the oldest entry. The scene's own root panel is recorded by its object name with a
  // "$" before it.
  EXPECT_EQ(nav->GetPanelHistory()[0], "+$RootPanel");
  EXPECT_EQ(nav->GetNavigationHistory()[0], "PNL:+$RootPanel");
  std::vector<std::string> texts(nav->GetNavigationHistory().begin(), nav->GetNavigationHistory().end());
  // The blocker is recorded ahead of the panel on both the push and the pop, so it goes up before
  // the stack changes.
  EXPECT_EQ(texts, (std::vector<std::string>{"PNL:+$RootPanel", "PNL:+CommonBlocker", "PNL:+A", "PNL:+CommonBlocker",
                                             "PNL:-A"}));
  for (int i = 0; i < 45; ++i) {
    const std::string type = "T" + std::to_string(i);
    // With the blocker off, a push adds a single entry, which makes the counts below exact.
    AddPanelType(type, [] {
      UIPanelControllerConfig c;
      c.disableBlockerPanel = true;
      return c;
    }());
    nav->PushPanel(type);
  }
  // Of T0 to T44 the navigation history keeps the last 40, from T5, and the panel history the last
  // 20, from T25. Everything recorded before the loop has dropped out.
  EXPECT_EQ(nav->GetNavigationHistoryCount(), 40);
  EXPECT_EQ(nav->GetNavigationHistory()[0], "PNL:+T5");
  EXPECT_EQ(nav->GetNavigationHistory()[39], "PNL:+T44");
  EXPECT_EQ(nav->GetPanelHistoryCount(), 20);
  EXPECT_EQ(nav->GetPanelHistory()[0], "+T25");
}

TEST_F(UINavigationControllerTest, GoBackTable) {
  enum class Expect { Nothing, Pops, Quits, ChangesScene };
  struct Case {
    const char* name;
    bool panelOpen, blocker, canGoBack;
    std::optional<LoadingState> cover;
    Expect expect;
  };
  const Case cases[] = {
      {"the blocker shows", true, true, true, std::nullopt, Expect::Nothing},
      {"an opened panel, no cover", true, false, true, std::nullopt, Expect::Pops},
      {"an opened panel, cover Closed", true, false, true, LoadingState::Closed, Expect::Pops},
      {"an opened panel, cover Opening", true, false, true, LoadingState::Opening, Expect::Nothing},
      {"an opened panel, cover Opened", true, false, true, LoadingState::Opened, Expect::Nothing},
      {"an opened panel, cover Closing", true, false, true, LoadingState::Closing, Expect::Nothing},
      {"only the root, the scene cannot go back", false, false, false, std::nullopt, Expect::Quits},
      {"only the root, cover Closed", false, false, true, LoadingState::Closed, Expect::ChangesScene},
      {"only the root, cover Opened", false, false, true, LoadingState::Opened, Expect::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each row: the row after the one that quits expects no quit request.
    TearDown();
    SetUp();
    SceneInfos::instance().scenes = {{"Lobby", "LobbyScene", c.canGoBack, "Title", true},
                                     {"Title", "TitleScene", false, "", false}};
    UINavigationController::currSceneInfo = SceneInfos::instance().scenes[0];
    int titleLoads = 0;
    // Registered again in each pass, because the loader refers to that pass's titleLoads.
    SceneManager::RegisterScene("TitleScene", [&] { ++titleLoads; });
    auto* nav = MakeController([&](UINavigationController& n) {
      n.blockerPanel = AddBlocker();
      if (c.cover) n.loadingPanel = AddCover();
    });
    StepFrames(2);
    if (c.panelOpen) {
      nav->PushPanel("A");
      StepFrames(2);
    }
    // Set after the push has settled, and no frame runs before GoBack; given time, an Opening
    // cover would move on to Opened and the row would test another state.
    if (c.cover) nav->OpenLoadingPanel(*c.cover);
    // Set outright in both directions, since pushing a panel raises the blocker by itself.
    nav->ToggleBlockerPanel(c.blocker);
    const size_t before = nav->panels.size();
    Ref<UINavigationController> alive(nav);  // a scene change destroys it
    nav->GoBack();
    // One frame is enough for the change to "Title", which uses no cover, and this controller has
    // no fade panel to wait for.
    StepFrames(1);
    // A controller destroyed by the scene change does not count as having popped.
    EXPECT_EQ(alive && alive->panels.size() < before, c.expect == Expect::Pops);
    EXPECT_EQ(Application::quitRequested(), c.expect == Expect::Quits);
    EXPECT_EQ(titleLoads, c.expect == Expect::ChangesScene ? 1 : 0);
  }
}

TEST_F(UINavigationControllerTest, IsTopPanelIsFalseWhileTheCoverIsNotClosed) {
  auto* nav = MakeController([&](UINavigationController& n) { n.loadingPanel = AddCover(); });
  UIPanelController* a = nav->PushPanel("A");
  EXPECT_TRUE(nav->IsTopPanel(a));
  EXPECT_FALSE(nav->IsTopPanel(rootPanel));
  for (LoadingState state : {LoadingState::Opening, LoadingState::Opened, LoadingState::Closing}) {
    nav->OpenLoadingPanel(state);
    EXPECT_FALSE(nav->IsTopPanel(a)) << static_cast<int>(state);
  }
  nav->OpenLoadingPanel(LoadingState::Closed);
  EXPECT_TRUE(nav->IsTopPanel(a));
}

TEST_F(UINavigationControllerTest, TheSceneRootPushesThePendingPanelUnderTheCoverOnceItHasOpened) {
  // Both fields are static, as the scene that asks for the panel is not the one that pushes it.
  // They are set before the controller wakes, because waking already shows the cover.
  UINavigationController::hasAutoPushPanel = true;
  UINavigationController::autoPushPanel = "B";
  auto* nav = MakeController([&](UINavigationController& n) { n.loadingPanel = AddCover(); });
  EXPECT_TRUE(nav->GetLoadingPanel()->gameObject()->activeSelf());
  // Waking does not push the panel yet; the root has to open first, which takes the frames below.
  EXPECT_EQ(nav->panels.size(), 1u);
  StepFrames(2);
  ASSERT_EQ(nav->panels.size(), 2u);
  EXPECT_EQ(nav->topPanelType(), "B");
  EXPECT_FALSE(UINavigationController::hasAutoPushPanel);
  EXPECT_EQ(UINavigationController::autoPushPanel, "UNKNOWN");
  EXPECT_FALSE(nav->GetLoadingPanel()->gameObject()->activeSelf());
  EXPECT_EQ(nav->GetLoadingPanel()->state, LoadingState::Closed) << "a hidden cover does not block the back key";
  EXPECT_TRUE(nav->IsTopPanel(nav->topPanel()));
}

struct Target : Behaviour, IBackButtonTarget {
  bool can = true;
  int backs = 0;
  bool CanGoBack() override { return can; }
  void GoBack() override { ++backs; }
};

TEST_F(UINavigationControllerTest, BackButtonControllerSendsEscapeToItsTarget) {
  auto* back = Child("Back", root)->AddComponent<BackButtonController>();
  // Presses and releases with a frame after each, so that the next call is a new press and not a
  // key still held.
  auto Escape = [&] {
    Input::InjectKey(KeyCode::Escape, true);
    StepFrames(1);
    Input::InjectKey(KeyCode::Escape, false);
    StepFrames(1);
  };
  Escape();  // no target: nothing happens
  auto* target = Child("Target", root)->AddComponent<Target>();
  back->Init(target);
  Escape();
  EXPECT_EQ(target->backs, 1);
  target->can = false;
  Escape();
  EXPECT_EQ(target->backs, 1);
  // Init is not called again, yet the target then reads as null, so the controller notices the
  // destruction and makes no call through a stale pointer.
  Object::DestroyImmediate(target->gameObject());
  EXPECT_EQ(back->backButtonTarget(), nullptr);
  Escape();  // a destroyed target counts as none
}

}  // namespace

// The toast layer exists as soon as the controller has woken, so the templates are registered
// before MakeController. The layer sits 10 above the cover's depth, which keeps toasts visible
// while the cover is shown. The 7 given to ShowToastMessage is what HasToastMessage(7) matches;
// without a number it asks about any toast.
TEST_F(NavigationTest, TheControllersToastsShowOverItsCoverAndAreCleared) {
  Korvi::ToastTemplates::Register();
  Korvi::LoadingController* cover = AddCover();
  Korvi::UINavigationController* nav =
      MakeController([cover](Korvi::UINavigationController& n) { n.loadingPanel = cover; });
  ASSERT_TRUE(nav->toastLayer);
  const int coverDepth = cover->GetComponent<engine::ui::UIPanel>()->depth();
  EXPECT_EQ(nav->toastLayer->GetComponent<engine::ui::UIPanel>()->depth(), coverDepth + 10);
  EXPECT_FALSE(nav->HasToastMessage());
  ASSERT_NE(nav->ShowToastMessage("saved", Korvi::ToastTemplates::PLAIN, 7), nullptr);
  EXPECT_TRUE(nav->HasToastMessage(7));
  EXPECT_FALSE(nav->HasToastMessage(8));
  nav->ClearToastMessages();
  EXPECT_FALSE(nav->HasToastMessage());
}
