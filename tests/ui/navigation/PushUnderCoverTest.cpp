/*
 * Drives the PushPanel call that takes two callbacks and returns a task: the loading cover opens,
 * the panel is pushed behind it, and the cover closes again before the task completes. The fixture
 * registers a panel type that sets started and one that does not, so a test chooses whether a push
 * can run to its end. Tests step the headless clock and then read the task, the recorded calls and
 * the cover's state. Failures are read through GetResult, which rethrows them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/runtime/Errors.h"
#include "platform/render/Display.h"
#include "tests/ui/navigation/NavigationTestBase.h"

using namespace engine;
using namespace Korvi;

namespace {

/// A panel whose content is ready once it has opened.
struct ReadyPanel : UIPanelController {
  void OnStart() override { started = true; }
};

class PushUnderCoverTest : public NavigationTest {
 protected:
  void SetUp() override {
    NavigationTest::SetUp();
    RenderPipeline::SetEnabled(false);  // nothing here reads pixels
    AddPanelType("Never");              // opens but never declares itself started
    // Built by hand because BuildPanel adds a plain UIPanelController, which would leave started
    // unset as in "Never".
    Templates::Register("Test/Ready", [](GameObject& go) {
      go.AddComponent<ui::UIPanel>();
      go.AddComponent<ReadyPanel>();
    });
    PanelTemplates::instance().templates.push_back({"Ready", "Test/Ready"});
  }
  void TearDown() override {
    // The switch is static, so it would stay off for the tests that run after this one.
    RenderPipeline::SetEnabled(true);
    NavigationTest::TearDown();
  }
  UINavigationController* WithCover() {
    auto* nav = MakeController([&](UINavigationController& n) { n.loadingPanel = AddCover(); });
    StepFrames(2);
    return nav;
  }
  std::vector<std::string> calls;
  std::function<void()> Note(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
};

TEST_F(PushUnderCoverTest, PushesOnceTheCoverIsOpenAndCompletesOnceItHasClosed) {
  auto* nav = WithCover();
  engine::Task<UIPanelController*> push = nav->PushPanel("Ready", Note("opened"), Note("closed"));
  LoadingControllerBase* cover = nav->GetLoadingPanel();
  EXPECT_TRUE(cover->gameObject()->activeSelf());
  EXPECT_EQ(cover->state, LoadingState::Opening);
  // Stops short of the 0.25 s opening; the next step reaches 0.35 s, where the panel is in but the
  // cover still hides it.
  StepSeconds(0.2);
  EXPECT_TRUE(calls.empty()) << "the cover takes 0.25 s to open";
  EXPECT_EQ(nav->panels.size(), 1u);
  StepSeconds(0.15);
  EXPECT_EQ(calls, std::vector<std::string>{"opened"});
  EXPECT_EQ(nav->topPanelType(), "Ready");
  EXPECT_FALSE(push.IsCompleted());
  StepSeconds(0.5);
  ASSERT_TRUE(push.IsCompleted());
  EXPECT_EQ(calls, (std::vector<std::string>{"opened", "closed"}));
  UIPanelController* panel = push.GetResult();
  EXPECT_EQ(panel, nav->topPanel());
  EXPECT_TRUE(panel->isOpened);
  EXPECT_FALSE(cover->gameObject()->activeSelf());
  EXPECT_EQ(cover->state, LoadingState::Closed);
}

TEST_F(PushUnderCoverTest, FailuresReachTheCaller) {
  struct Case {
    const char* name;
    bool cover;
    bool withCallbacks;
    const char* type;
    bool destroyWhileWaiting;
    std::function<void(engine::Task<UIPanelController*>&)> expect;
  };
  const Case cases[] = {
      {"no cover", false, true, "Ready", false, [](auto& t) { EXPECT_THROW(t.GetResult(), GeneralError); }},
      {"a missing callback", true, false, "Ready", false,
       [](auto& t) { EXPECT_THROW(t.GetResult(), ArgumentNullError); }},
      {"an unknown type", true, true, "Nope", false, [](auto& t) { EXPECT_THROW(t.GetResult(), KeyNotFoundError); }},
      {"the panel destroyed while the push waits", true, true, "Never", true,
       [](auto& t) { EXPECT_THROW(t.GetResult(), std::runtime_error); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // gtest has already run SetUp, so the pass begins by taking that fixture down. The last pass
    // leaves its fixture standing for gtest's own TearDown.
    TearDown();
    SetUp();
    calls.clear();
    auto* nav = c.cover ? WithCover() : MakeController();
    engine::Task<UIPanelController*> push =
        nav->PushPanel(c.type, Note("opened"), c.withCallbacks ? Note("closed") : std::function<void()>());
    // Outlasts the 0.25 s opening, so in the last case "Never" is on the stack and GetPanel can
    // find it below.
    StepSeconds(0.5);
    if (c.destroyWhileWaiting) {
      ASSERT_FALSE(push.IsCompleted()) << "a panel that never starts keeps the push waiting";
      Object::Destroy(nav->GetPanel(c.type)->gameObject());
      StepFrames(2);
    }
    ASSERT_TRUE(push.IsCompleted());
    c.expect(push);
    // "opened" is left unchecked because the destroyed panel got as far as being pushed, while the
    // other cases failed earlier.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "closed"), 0);
  }
}

TEST_F(PushUnderCoverTest, TheControllerGoingWithItsSceneFailsThePush) {
  auto* nav = WithCover();
  engine::Task<UIPanelController*> push = nav->PushPanel("Never", Note("opened"), Note("closed"));
  StepSeconds(0.5);
  // The controller sits on the root and goes with it, so from here the test reads the task and no
  // longer touches nav.
  Object::Destroy(root);
  StepFrames(2);
  ASSERT_TRUE(push.IsCompleted());
  EXPECT_THROW(push.GetResult(), std::runtime_error);
}

}  // namespace
