/*
 * Drives a FallThroughCatcher with injected touches, keys, text and scrolling, and checks which
 * events it raises and in what order. The fixture subscribes to the press, drag and pinch events
 * and records them: plain events as names in log, drag deltas and pinch ratios in lists of their
 * own. One finger is moved by Press, MoveTo and Release, the second through Input, whose state has
 * to be cleared after a test. One moving finger should give drags, two should give a pinch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/widgets/UICamera.h"
#include "tests/ui/UITestBase.h"
#include "ui/input/FallThroughCatcher.h"

using namespace engine;
using namespace engine::ui;
using Korvi::FallThroughCatcher;

namespace {

// Wraps a lambda as a Callback. The argument types must be written out, as in On<Vector2>, because
// they cannot be deduced from a lambda; only F is.
template <class... A, class F>
auto On(F f) {
  return Korvi::Callback<A...>::Anonymous(std::move(f));
}

/// Records what the catcher raises, one line per event.
class FallThroughCatcherTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    catcher = FallThroughCatcher::instance();
    catcher->onPressStart.Add(On<>([this] { log.push_back("pressStart"); }));
    catcher->onPressEnd.Add(On<>([this] { log.push_back("pressEnd"); }));
    catcher->onDrag.Add(On<Vector2>([this](Vector2 d) { drags.push_back(d); }));
    catcher->onDragEnd.Add(On<>([this] { log.push_back("dragEnd"); }));
    catcher->onPinchStart.Add(On<>([this] { log.push_back("pinchStart"); }));
    catcher->onPinchEnd.Add(On<>([this] { log.push_back("pinchEnd"); }));
    catcher->onPinch.Add(On<float>([this](float r) { pinches.push_back(r); }));
  }
  void TearDown() override {
    // The injected finger lives in Input and not in the fixture, and one test ends with it still
    // down. Without this the next test would begin with two fingers.
    Input::InjectSecondTouchUp();
    UITest::TearDown();
  }
  int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
  /// Moves both fingers in one frame.
  void MoveBoth(float x0, float x1) {
    // The second finger is placed first, so that the frame run by MoveTo sees both new positions.
    // The other way round there would be a frame with a distance that no test means.
    Input::InjectSecondTouch(Screen(x1, 0));
    MoveTo(x0, 0);
  }

  FallThroughCatcher* catcher = nullptr;
  std::vector<std::string> log;
  std::vector<Vector2> drags;
  std::vector<float> pinches;
};

TEST_F(FallThroughCatcherTest, TheCatcherIsTheFallThroughObjectOfTheUICamera) {
  // The camera's fall-through object is looked at after one frame has run.
  StepFrames(1);
  EXPECT_EQ(UICamera::fallThrough(), catcher->gameObject());
  EXPECT_EQ(catcher->gameObject()->name(), "_FallThroughCatcher");
}

TEST_F(FallThroughCatcherTest, AOneFingerDragPassesOnAllButItsFirstDelta) {
  for (int gesture = 0; gesture < 2; ++gesture) {
    SCOPED_TRACE(gesture);
    // Only drags is cleared for each gesture. log runs on, which is why the check after the loop
    // lists both gestures in a row.
    drags.clear();
    Press(0, 0);
    EXPECT_TRUE(catcher->isPressing);
    MoveTo(10, 0);
    MoveTo(20, 0);
    MoveTo(35, 0);
    Release(35, 0);
    // The moves are 10, 10 and 15 wide. The first 10 starts the drag and is swallowed, so 10 and
    // 15 are passed on.
    EXPECT_EQ(drags, (std::vector<Vector2>{{10, 0}, {15, 0}}));
    EXPECT_FALSE(catcher->isRunningDrag) << "a drag end clears the drag, so the next one swallows its first delta";
    EXPECT_FALSE(catcher->isPressing);
  }
  EXPECT_EQ(log, (std::vector<std::string>{"pressStart", "dragEnd", "pressEnd", "pressStart", "dragEnd", "pressEnd"}));
}

TEST_F(FallThroughCatcherTest, TwoFingersSpreadingFrom200To300PinchBy1Point5AndLiftingOneEndsIt) {
  Input::InjectSecondTouch(Screen(100, 0));
  Press(-100, 0);
  MoveTo(-95, 0);  // the drag starts; its first delta is swallowed
  // The fingers are now 106 + 94 = 200 apart, which becomes the starting distance and reports 1.
  // The next move makes it 156 + 144 = 300, and 300 / 200 = 1.5.
  MoveBoth(-94, 106);
  MoveBoth(-144, 156);
  EXPECT_EQ(Count("pinchStart"), 1);
  ASSERT_EQ(pinches.size(), 2u);
  EXPECT_FLOAT_EQ(pinches[0], 1.0f);
  EXPECT_FLOAT_EQ(pinches[1], 1.5f);
  EXPECT_TRUE(drags.empty()) << "two fingers pinch instead of dragging";
  Release(-144, 0);
  EXPECT_EQ(Count("pinchEnd"), 1);
  EXPECT_FALSE(catcher->isRunningPinch);
  // The pinch ended when the first finger lifted, so lifting the second must not raise another
  // pinchEnd.
  Input::InjectSecondTouchUp();
  StepFrames(2);
  EXPECT_EQ(Count("pinchEnd"), 1);
}

TEST_F(FallThroughCatcherTest, APinchThatStartsWithBothFingersOnOnePointReportsOne) {
  Input::InjectSecondTouch(Screen(0, 0));
  Press(0, 0);
  MoveTo(10, 0);
  // Both fingers meet at 20, so the starting distance is 0. The next move puts them 100 apart, and
  // 100 / 0 has no usable ratio, so the catcher reports 1 for as long as the start is 0.
  MoveBoth(20, 20);
  MoveBoth(0, 100);
  EXPECT_FLOAT_EQ(catcher->initialDistanceOfPinch, 0);
  ASSERT_EQ(pinches.size(), 2u);
  for (float r : pinches) EXPECT_EQ(r, 1.0f);
}

TEST_F(FallThroughCatcherTest, OtherNotificationsArePassedOnUnchanged) {
  std::vector<std::string> seen;
  catcher->onClick.Add(On<>([&] { seen.push_back("click"); }));
  catcher->onSelect.Add(On<bool>([&](bool on) { seen.push_back(on ? "select" : "deselect"); }));
  catcher->onKey.Add(On<KeyCode>([&](KeyCode k) { seen.push_back("key " + std::to_string(static_cast<int>(k))); }));
  catcher->onInput.Add(On<std::string>([&](std::string t) { seen.push_back("input " + t); }));
  catcher->onSubmit.Add(On<>([&] { seen.push_back("submit"); }));
  catcher->onScroll.Add(On<float>([&](float d) { seen.push_back("scroll " + std::to_string(static_cast<int>(d))); }));
  catcher->onTooltip.Add(On<bool>([&](bool on) { seen.push_back(on ? "tooltip" : "untooltip"); }));
  Tap(0, 0);
  Input::InjectKey(KeyCode::Tab, true);
  Input::InjectText("hé");
  StepFrames(1);
  Input::InjectKey(KeyCode::Return, true);
  Input::InjectScroll({0, 2});
  StepFrames(1);
  // Resting for over a second brings up the tooltip, and the press after it takes it away.
  StepSeconds(1.1);
  Press(0, 0);
  // The order matters: select comes before click, and Return is passed on as a key before it
  // submits. The last press adds no second select, as the catcher is still selected, and no click,
  // as it is not released.
  const std::vector<std::string> expected{
      "select",   "click",    "key " + std::to_string(static_cast<int>(KeyCode::Tab)),
      "input hé", "scroll 2", "key " + std::to_string(static_cast<int>(KeyCode::Return)),
      "submit",   "tooltip",  "untooltip"};
  EXPECT_EQ(seen, expected);
}

}  // namespace
