/*
 * Runs whole scene changes: registered scene loaders build a UI root with cover, fade and
 * controller, and an entry behaviour finishes the change from inside the new scene. ChangeScene
 * starts on the old controller, the load replaces that controller, and the new one takes over in
 * OnChangeScene and OnInitializedScene. What must outlive the swap, such as the current scene info
 * and the pending panel, is static on UINavigationController. The fixture counts loads and ready
 * calls, and the checks compare them with the stepped clock and, in the last test, with pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "framework/time/TaskUtil.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Display.h"
#include "services/social/SocialControl.h"
#include "tests/ui/navigation/NavigationTestBase.h"

using namespace engine;
using namespace Korvi;

namespace {

/// Ends the scene-change sequence as a scene built on the framework does: the
/// entry half when it starts, and the cover's closing once its content is
/// ready (`readyAfter` seconds later).
struct SceneEntry : Behaviour {
  Ref<UINavigationController> nav;
  float readyAfter = 0.5f;
  std::function<void()> onReady;
  Korvi::Task ready;
  void Start() override {
    nav->OnChangeScene();
    // The delayed call can come due after a further scene change has destroyed this entry, so it
    // holds a Ref and does nothing once that is empty.
    Ref<SceneEntry> self(this);
    ready = TaskUtil::DelayCall(readyAfter, [self] {
      if (SceneEntry* me = self.get()) me->nav->OnInitializedScene(me->onReady);
    });
  }
};

class SceneChangeTest : public NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    AddPanelType("A", {}, 0, Color(1, 1, 1, 1));
    UIPanelControllerConfig gray;
    gray.backdropType = PanelBackdropType::Gray;
    AddPanelType("Dialog", gray, 0, Color(1, 0.85f, 0.3f, 1));
    // The fields are the type, the scene to load, whether the back key may leave it, the type it
    // goes back to, and whether the change uses the cover. Shop goes back to Home behind the
    // cover; Quick changes with the fade alone.
    SceneInfos::instance().scenes = {{"Home", "HomeScene", false, "", true},
                                     {"Shop", "ShopScene", true, "Home", true},
                                     {"Quick", "QuickScene", true, "Home", false}};
    SceneInfos::instance().titleSceneType = "Home";
    for (const char* scene : {"HomeScene", "ShopScene", "QuickScene"})
      SceneManager::RegisterScene(scene, [this, scene] {
        // The loader captures the fixture, so these scenes may be loaded only while the test is
        // alive. The names are string literals, so keeping the bare pointer is fine.
        ++loads[scene];
        loadedAt[scene] = Time::time();
        BuildScene(std::string(scene) == "ShopScene" ? Color(0.3f, 0.8f, 0.3f, 1) : kRootColor);
      });
  }

  /// A scene on the framework: UI root, a full-screen root panel of `color`,
  /// the start-up cover and fade, and the controller.
  void BuildScene(Color color) {
    // Repoints the fixture's root at the newest scene, so later helper calls do not work on the
    // one that was left.
    root = ui::UIRoot::CreateWithCamera(kUILayer);
    GameObject* panel = Child("RootPanel", root);
    rootPanel = BuildPanel(*panel, {}, 0, color, {kDesignWidth, kDesignHeight});
    // The controller wakes when the root becomes active, and by then its cover, fade and blocker
    // must be set.
    root->SetActive(false);
    auto* nav = root->AddComponent<UINavigationController>();
    nav->loadingPanel = AddCover();
    nav->transtionPanel = AddTransition();
    nav->blockerPanel = AddBlocker();
    root->SetActive(true);
    // Added after the controller has woken. Its nav and onReady are filled in after AddComponent
    // and are first read in Start.
    auto* entry = root->AddComponent<SceneEntry>();
    entry->nav = nav;
    entry->onReady = [this] { ++readyCalls; };
  }

  void TearDown() override {
    RenderPipeline::SetEnabled(true);
    NavigationTest::TearDown();
  }

  /// Lets `seconds` pass without drawing, then draws one frame to read.
  void Settle(double seconds) {
    RenderPipeline::SetEnabled(false);
    StepSeconds(seconds, 0.05);
    RenderPipeline::SetEnabled(true);
    StepFrames(1);
  }

  /// Loads the first scene as the current "Home" and lets its entry finish.
  void StartAtHome(bool draw = false) {
    RenderPipeline::SetEnabled(false);
    // No ChangeScene has led here, so the current scene is set by hand; without it Home would not
    // be known as the scene being left.
    UINavigationController::currSceneInfo = *SceneInfos::instance()["Home"];
    SceneManager::LoadScene("HomeScene");
    // Long enough for the whole entry: 0.5 s until ready, 0.25 s for the cover to close, and the
    // fade in of one second beside them.
    StepSeconds(1.5, 0.05);
    RenderPipeline::SetEnabled(draw);
    StepFrames(1);
    // Drops Home's own ready call so that tests count from their own change. loads is not reset,
    // so HomeScene stands at 1 from here on.
    readyCalls = 0;
  }

  // Looked up afresh at each use, because a scene change destroys the controller and a kept
  // pointer would dangle.
  UINavigationController* Nav() const { return UINavigationController::instance.get(); }

  std::map<std::string, int> loads;
  std::map<std::string, float> loadedAt;
  int readyCalls = 0;
};

TEST_F(SceneChangeTest, WithTheCoverTheSceneLoadsAfterTheFadeAndTheCoverAndEntersBehindIt) {
  StartAtHome();
  int before = 0;
  Nav()->onBeforeChangeScene.Add(Callback<>::Anonymous([&] { ++before; }));
  const float t0 = Time::time();
  Nav()->ChangeScene("Shop", false);
  // The checks fall at 0.25, 0.45 and 0.65 s. With 0.3 s of fade and 0.25 s of cover the load is
  // due at 0.55 s, between the last two.
  StepSeconds(0.25);
  EXPECT_EQ(loads["ShopScene"], 0) << "the fade out takes 0.3 s";
  StepSeconds(0.2);
  EXPECT_EQ(loads["ShopScene"], 0) << "then the cover opens for 0.25 s";
  StepSeconds(0.2);
  ASSERT_EQ(loads["ShopScene"], 1);
  EXPECT_NEAR(loadedAt["ShopScene"] - t0, 0.55f, 0.05f);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(UINavigationController::prevSceneInfo->name, "Home");
  EXPECT_EQ(Nav()->scene()->name, "Shop");
  // The new scene shows its cover at once and fades in from black over a second.
  LoadingControllerBase* cover = Nav()->GetLoadingPanel();
  EXPECT_TRUE(cover->gameObject()->activeSelf());
  EXPECT_EQ(cover->state, LoadingState::Opened);
  EXPECT_TRUE(Nav()->transtionPanel->gameObject()->activeSelf());
  // At 0.4 s the content is not ready yet. The next step ends at 0.85 s, past the 0.5 s wait and
  // the 0.25 s closing, which add up to 0.75 s.
  StepSeconds(0.4);
  EXPECT_EQ(readyCalls, 0);
  StepSeconds(0.45);
  EXPECT_EQ(readyCalls, 1) << "the cover closed 0.25 s after the scene was ready (0.5 s)";
  EXPECT_FALSE(cover->gameObject()->activeSelf());
  StepSeconds(1);
  EXPECT_FALSE(Nav()->transtionPanel->gameObject()->activeSelf()) << "hidden once the fade in has ended";
  EXPECT_EQ(Nav()->GetSceneHistoryLog(), "Shop");
  EXPECT_NE(Nav()->GetNavigationHistoryLog().find("SCN:Shop"), std::string::npos);
  // The change is kept in the history but does not go to the log.
  EXPECT_EQ(CountLogs("SCN:"), 0);
}

TEST_F(SceneChangeTest, WithoutTheCoverTheSceneLoadsAfterTheFadeAloneAndIsReadyAtOnce) {
  StartAtHome();
  const float t0 = Time::time();
  Nav()->ChangeScene("Quick", true);
  StepSeconds(0.4);
  ASSERT_EQ(loads["QuickScene"], 1);
  EXPECT_NEAR(loadedAt["QuickScene"] - t0, 0.3f, 0.05f);
  EXPECT_FALSE(Nav()->GetLoadingPanel()->gameObject()->activeSelf());
  // The load came at 0.3 s and the content is ready 0.5 s later, at 0.8 s. This step ends at 0.9
  // s, too early for a cover that needed another 0.25 s to close.
  StepSeconds(0.5);
  EXPECT_EQ(readyCalls, 1);
}

TEST_F(SceneChangeTest, OnBeforeChangeSceneRunsBeforeExactlyOneLoad) {
  StartAtHome();
  int before = 0;
  Nav()->onBeforeChangeScene.Add(Callback<>::Anonymous([&] { ++before; }));
  UINavigationController* first = Nav();
  first->ChangeScene("Quick", false);
  first->onBeforeChangeScene.Add(
      Callback<>::Anonymous([&] { ++before; }));  // added during the fade: still runs this once
  StepSeconds(1.5);                               // loaded, and the new scene has finished its entry
  // Two handlers ran once each. The second was added after ChangeScene had returned, so the event
  // is raised at the end of the fade and not at the call.
  EXPECT_EQ(before, 2);
  Nav()->ChangeScene("Shop", false);
  StepSeconds(1);
  // Still 2 after the change to Shop: handlers do not carry over from one change to the next.
  EXPECT_EQ(before, 2);
  EXPECT_EQ(loads["ShopScene"], 1);
}

TEST_F(SceneChangeTest, AnUnlistedTypeClearsTheHandlersAndStoresThePanelButStays) {
  StartAtHome();
  int startLogins = 0;
  SocialControl::instance()->RegistLoginHandle([&] { ++startLogins; }, nullptr);
  Nav()->ChangeScene("Nowhere", "Dialog", false);
  EXPECT_TRUE(UINavigationController::hasAutoPushPanel);
  EXPECT_EQ(UINavigationController::autoPushPanel, "Dialog");
  StepSeconds(1);
  // The one load is StartAtHome's; the unlisted type caused none, although its side effects took
  // place.
  EXPECT_EQ(loads["HomeScene"], 1);
  SocialControl::instance()->Login(nullptr);
  EXPECT_EQ(startLogins, 0) << "the login handlers were dropped";
  // The form without a panel type also clears a panel left pending by an earlier change.
  Nav()->ChangeScene("Nowhere", false);
  EXPECT_FALSE(UINavigationController::hasAutoPushPanel);
  EXPECT_EQ(UINavigationController::autoPushPanel, "UNKNOWN");
}

TEST_F(SceneChangeTest, TheSceneHistoryKeepsTheNewestTen) {
  StartAtHome();
  for (int i = 0; i < 12; ++i) {
    Nav()->ChangeScene(i % 2 ? "Quick" : "Shop", false);
    StepSeconds(1.5, 0.05);
  }
  // The history outlives the controllers, since every pass ends in a new scene. Of twelve entries
  // the two oldest are gone, and index 9 holds the last one, pushed at i = 11, an odd pass and so
  // "Quick".
  EXPECT_EQ(Nav()->GetSceneHistoryCount(), 10);
  EXPECT_EQ(Nav()->GetSceneHistory()[9], "Quick");
  EXPECT_EQ(loads["ShopScene"] + loads["QuickScene"], 12);
}

TEST_F(SceneChangeTest, LoadingControllerStatesTable) {
  struct Case {
    LoadingState init;
    bool finishesAtOnce;
    LoadingState after;
    float alpha;
  };
  const Case cases[] = {{LoadingState::Opening, false, LoadingState::Opened, 1},
                        {LoadingState::Opened, true, LoadingState::Opened, 1},
                        {LoadingState::Closing, false, LoadingState::Closed, 0},
                        {LoadingState::Closed, true, LoadingState::Closed, 0}};
  RenderPipeline::SetEnabled(false);
  LoadingController* cover = AddCover();
  cover->gameObject()->SetActive(true);
  // One cover serves all the cases, so Init must bring it into the given state whatever the case
  // before left behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.init));
    int calls = 0;
    cover->Init(c.init, [&] { ++calls; });
    EXPECT_EQ(calls, c.finishesAtOnce ? 1 : 0);
    StepSeconds(0.3);
    // The total is 1 in both kinds of case: a state that finishes at once must not call back again
    // when time passes.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cover->state, c.after);
    EXPECT_FLOAT_EQ(cover->GetComponent<ui::UIPanel>()->alpha, c.alpha);
  }
}

/// The whole framework in two scenes, read through state and captured pixels.
TEST_F(SceneChangeTest, AWholeSceneBuiltOnTheFramework) {
  StartAtHome(true);
  EXPECT_TRUE(Near(PixelAt(0, 0), Color32(51, 102, 255, 255)));

  Nav()->PushPanel("A");
  UIPanelController* dialog = Nav()->PushPanel("Dialog");
  StepFrames(2);
  EXPECT_TRUE(dialog->isOpened);
  EXPECT_EQ(Nav()->topPanelType(), "Dialog");
  // The dialog lies on its gray backdrop, which dims the blue root 10 units around it.
  EXPECT_TRUE(Near(PixelAt(0, 0), Color32(255, 217, 77, 255)));
  // The dialog's right edge is at x = 200. At 205 the backdrop halves the root's 51, 102, 255 to
  // about 26, 51, 128; at 215 the point is past the 10-unit border and the root shows undimmed.
  EXPECT_TRUE(Near(PixelAt(kPanelWidth / 2.0f + 5, 0), Color32(26, 51, 128, 255), 12));
  EXPECT_TRUE(Near(PixelAt(kPanelWidth / 2.0f + 15, 0), Color32(51, 102, 255, 255)));

  Nav()->GoBack();
  StepFrames(2);
  EXPECT_EQ(Nav()->topPanelType(), "A");
  EXPECT_TRUE(Near(PixelAt(0, 0), Color32(255, 255, 255, 255)));
  Nav()->GoBack();
  StepFrames(2);
  EXPECT_TRUE(Nav()->isStaticPanelTop());

  Nav()->ChangeScene("Shop", "Dialog", false);
  // Just past the load at 0.55 s, so the frames below belong to the new scene.
  StepSeconds(0.6);
  ASSERT_EQ(loads["ShopScene"], 1);
  StepFrames(3);
  EXPECT_EQ(Nav()->topPanelType(), "Dialog") << "the pending panel is pushed once the root has opened";
  EXPECT_FALSE(UINavigationController::hasAutoPushPanel);
  // Lets the cover close and the fade in end before the capture; either would tint the pixels read
  // below.
  Settle(1.5);
  const std::string path = dataDir + "/navigation.png";
  ASSERT_TRUE(RenderPipeline::CaptureScreenshot(path));
  if (const char* keep = std::getenv("CUSHION_UI_CAPTURE_DIR"))
    std::filesystem::copy_file(path, std::string(keep) + "/navigation.png",
                               std::filesystem::copy_options::overwrite_existing);
  EXPECT_TRUE(Near(PixelAt(0, 0), Color32(255, 217, 77, 255)));
  EXPECT_TRUE(Near(PixelAt(0, 500), Color32(77, 204, 77, 255))) << "the green shop root";
  // The dialog's edge is at y = 150, so 155 lies within the border: 77, 204, 77 halved. The point
  // at 500 is well outside it.
  EXPECT_TRUE(Near(PixelAt(0, kPanelHeight / 2.0f + 5), Color32(38, 102, 38, 255), 12)) << "dimmed by the backdrop";
  EXPECT_FALSE(Nav()->GetLoadingPanel()->gameObject()->activeSelf());
  EXPECT_EQ(readyCalls, 1);

  Nav()->GoBack();  // pops the dialog
  StepFrames(2);
  EXPECT_TRUE(Nav()->isStaticPanelTop());
  Nav()->GoBack();  // the shop goes back to its back scene
  Settle(2.5);
  // One load from StartAtHome and one from going back.
  EXPECT_EQ(loads["HomeScene"], 2);
  EXPECT_EQ(Nav()->scene()->name, "Home");
  EXPECT_EQ(Nav()->prevScene()->name, "Shop");
  EXPECT_TRUE(Near(PixelAt(0, 0), Color32(51, 102, 255, 255)));
  Nav()->GoBack();
  EXPECT_TRUE(Application::quitRequested()) << "Home cannot go back";
}

}  // namespace
