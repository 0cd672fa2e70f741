/*
 * Drives the touch dispatcher with an injected finger and checks which object's callbacks it
 * calls, in what order and with what values. The fixture stands two blocks, A and B, before a
 * camera and registers callbacks that write to a shared journal, with positions and drag forces
 * kept beside it. Each test injects pointer events, steps frames so that the dispatcher sees them,
 * and compares the journal. A registration lasts as long as its subscription handle, so the tests
 * must hold the handles they need. A short last part checks that haptic ticks follow the user's
 * setting.
 */
#include "game/play/TouchChecker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framework/device/VibrationControl.h"
#include "game/play/TapticManager.h"
#include "platform/anim/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/TouchGestures.h"
#include "platform/render/Camera.h"
#include "shell/storage/UserStorage.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Input;
using engine::Vector2;
using engine::Vector3;

namespace {

class TouchCheckerTest : public EngineTest {
 protected:
  // The gestures and the camera are in place before the first touch is injected. The blocks stand
  // 3 units apart on one line, so a finger on one is clear of the other.
  void SetUp() override {
    EngineTest::SetUp();
    engine::TouchGestures::Install();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    camera = camGo->AddComponent<engine::Camera>();
    checker = TouchChecker::instance();
    a = MakeBlock("A", {-1.5f, 0, 0});
    b = MakeBlock("B", {1.5f, 0, 0});
  }

  // The order of the registrations matters: A is made first and its touch start is registered
  // first, so callbacks.front() is A's touch start, which one test takes out by position.
  GameObject* MakeBlock(const std::string& name, Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<engine::BoxCollider>();
    callbacks.push_back(checker->AddCallback_TouchStart(go, [this, name](Vector3 p) { Note(name + " start", p); }));
    callbacks.push_back(checker->AddCallback_TouchDown(go, [this, name](Vector3 p) { Note(name + " down", p); }));
    callbacks.push_back(checker->AddCallback_TouchUp(go, [this, name](Vector3 p) { Note(name + " up", p); }));
    callbacks.push_back(checker->AddCallback_DragStart(go, [this, name] { journal.push_back(name + " drag"); }));
    callbacks.push_back(checker->AddCallback_DragEnd(go, [this, name](Vector2 force) {
      journal.push_back(name + " dragEnd");
      forces.push_back(force);
    }));
    return go;
  }

  // Holds the handles that keep the callbacks registered. Clearing it ends those of both blocks at
  // once.
  std::vector<engine::Subscription> callbacks;

  // Drag lines go to the journal without a position, so after a drag the two lists no longer share
  // indexes. Read the latest position with back().
  void Note(const std::string& line, Vector3 p) {
    journal.push_back(line);
    positions.push_back(p);
  }

  Vector2 Screen(Vector3 world) const {
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  Vector3 World(Vector2 screen) const { return camera->ScreenToWorldPoint({screen.x, screen.y, 0}); }

  /// Touches and releases an object in place, one frame each.
  void Tap(GameObject* target) {
    Vector2 at = Screen(target->transform()->position());
    // Press and release need a frame each; injected together they would reach the dispatcher in
    // the same frame.
    Input::InjectPointerDown(at);
    StepFrames(1);
    Input::InjectPointerUp(at);
    StepFrames(1);
  }

  /// Journal lines without the repeated touch-down ones.
  std::vector<std::string> Events() const {
    // The touch-down lines repeat with each held frame, so leaving them out keeps the expected
    // lists independent of how long the finger stays down.
    std::vector<std::string> out;
    for (const auto& line : journal)
      if (line.find(" down") == std::string::npos) out.push_back(line);
    return out;
  }

  engine::Camera* camera = nullptr;
  TouchChecker* checker = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  std::vector<std::string> journal;
  std::vector<Vector3> positions;
  std::vector<Vector2> forces;
};

TEST_F(TouchCheckerTest, DragOfAPickedBlockReachesOnlyItsCallbacksInGestureOrder) {
  EXPECT_FALSE(Input::multiTouchEnabled()) << "the dispatcher follows one finger";
  const Vector2 start = Screen(a->transform()->position());
  Input::InjectPointerDown(start);
  StepFrames(1);
  // The pressing frame gives the start alone; touch-down calls begin with the next frame.
  ASSERT_EQ(journal, std::vector<std::string>{"A start"});
  EXPECT_NEAR(positions[0].x, -1.5f, 0.02f);
  EXPECT_NEAR(positions[0].y, 0, 0.02f);
  EXPECT_EQ(checker->touchTarget(), a);

  // The finger leaves the block for B: the touch and the drag stay A's.
  const Vector2 over = Screen(b->transform()->position());
  Input::InjectPointerMove(over);
  StepFrames(1);
  // Two more frames with a finger at rest: they still bring touch-down calls, but no second drag
  // start.
  StepFrames(2);
  Input::InjectPointerUp(over);
  StepFrames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"A start", "A drag", "A dragEnd", "A up"}));
  // One frame for the move and two at rest make three. The pressing frame counts as the start and
  // the releasing frame as the up.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "A down"), 3) << "one touch down for every held frame";
  EXPECT_NEAR(positions.back().x, 1.5f, 0.02f) << "positions are the finger's, in world units";
  EXPECT_EQ(checker->touchTarget(), nullptr);
  EXPECT_EQ(checker->dragTarget(), nullptr);

  // Empty space picks nothing; an object with a collider and no callbacks is ignored.
  journal.clear();
  // The bare object and the empty point lie well above and below the blocks' line, so neither
  // touch can hit A or B.
  GameObject* bare = GameObject::Create("bare");
  bare->transform()->SetPosition({0, 3, 0});
  bare->AddComponent<engine::BoxCollider>();
  Tap(bare);
  Input::InjectPointerDown(Screen({0, -4, 0}));
  StepFrames(1);
  Input::InjectPointerUp(Screen({0, -4, 0}));
  StepFrames(1);
  EXPECT_TRUE(journal.empty());
  Tap(b);
  EXPECT_EQ(Events(), (std::vector<std::string>{"B start", "B up"}));
}

TEST_F(TouchCheckerTest, DragEndReceivesTheMeanVelocityOfTheLastFiveFrames) {
  struct Case {
    const char* name;
    std::vector<double> frameTimes;  // one frame per step of 12 pixels to the right
  };
  const std::vector<Case> cases = {
      {"seven frames: the last five count", {1 / 60.0, 1 / 30.0, 1 / 60.0, 1 / 20.0, 1 / 60.0, 1 / 40.0, 1 / 60.0}},
      {"two frames: both count", {1 / 60.0, 1 / 30.0}},
      {"a frame of no time is skipped", {1 / 60.0, 0.0, 1 / 30.0, 1 / 60.0}},
      {"a still finger in a paused frame", {1 / 60.0, 1 / 60.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    forces.clear();
    Vector2 finger = Screen(a->transform()->position());
    Input::InjectPointerDown(finger);
    StepFrames(1);
    // Expected: world movement since the last counted sample over that frame's time.
    std::vector<Vector2> samples;
    Vector3 old = World(finger);
    for (size_t i = 0; i < c.frameTimes.size(); ++i) {
      // A case is told apart by the word "still" in its name, so renaming it changes what it
      // tests. There the finger keeps its place in the frame of no time; in the other cases it
      // moves 12 pixels even then.
      const bool still = std::string(c.name).find("still") != std::string::npos && c.frameTimes[i] == 0;
      if (!still) finger = finger + Vector2{12, 0};
      Input::InjectPointerMove(finger);
      StepFrames(1, c.frameTimes[i]);
      // A frame of no time adds no sample, as its velocity would divide by zero, and the old
      // position stays. The movement is not lost: in the third case the 1/30 s frame after it
      // accounts for 24 pixels, its own 12 and the skipped 12.
      if (c.frameTimes[i] == 0) continue;
      const Vector3 p = World(finger);
      const float t = static_cast<float>(c.frameTimes[i]);
      samples.push_back({(p.x - old.x) / t, (p.y - old.y) / t});
      old = p;
    }
    Input::InjectPointerUp(finger);
    StepFrames(1);
    ASSERT_EQ(forces.size(), 1u);
    Vector2 expected;
    // With seven samples the mean starts at index 2 and divides by 5; with two it starts at 0 and
    // divides by 2.
    const size_t first = samples.size() > 5 ? samples.size() - 5 : 0;
    for (size_t i = first; i < samples.size(); ++i) expected = expected + samples[i];
    expected = expected * (1.0f / static_cast<float>(samples.size() - first));
    EXPECT_TRUE(std::isfinite(forces[0].x) && std::isfinite(forces[0].y));
    // The tolerance is a thousandth of the expected speed, since the speeds differ widely between
    // the cases.
    EXPECT_NEAR(forces[0].x, expected.x, std::abs(expected.x) * 1e-3f);
    EXPECT_NEAR(forces[0].y, 0, 1e-3f);
    EXPECT_GT(forces[0].x, 0);
  }

  // A drag that starts and ends within one frame has sampled nothing: no force.
  forces.clear();
  const Vector2 at = Screen(a->transform()->position());
  Input::InjectPointerDown(at);
  StepFrames(1);
  // Move and release are injected without a frame between them, so the dispatcher meets the drag's
  // start and end together.
  Input::InjectPointerMove(at + Vector2{40, 0});
  Input::InjectPointerUp(at + Vector2{40, 0});
  StepFrames(1);
  ASSERT_EQ(forces.size(), 1u);
  EXPECT_EQ(forces[0], (Vector2{0, 0}));
}

TEST_F(TouchCheckerTest, OneTouchAtATimeUntilItsOwnerIsReleasedWithTheSwitchOn) {
  const Vector2 atA = Screen(a->transform()->position());
  Input::InjectPointerDown(atA);
  StepFrames(1);
  // The switch is off during the frame that carries the release, so the dispatcher misses it and A
  // remains the owner.
  TouchChecker::SetActive(false);
  Input::InjectPointerUp(atA);
  StepFrames(1);
  TouchChecker::SetActive(true);
  EXPECT_EQ(checker->touchTarget(), a) << "a release while switched off keeps the touch";

  // The whole tap on B is dropped, its release included: B gets no up, and A's touch is not ended
  // by a finger lifted elsewhere.
  Tap(b);
  EXPECT_EQ(Events(), std::vector<std::string>{"A start"}) << "another object cannot start a touch";

  Tap(a);  // touching the owner again continues and ends its touch
  EXPECT_EQ(Events(), (std::vector<std::string>{"A start", "A up"}));
  Tap(b);
  EXPECT_EQ(Events(), (std::vector<std::string>{"A start", "A up", "B start", "B up"}));

  // An owner destroyed mid-touch does not hold the dispatcher, nor is it called again.
  journal.clear();
  Input::InjectPointerDown(atA);
  StepFrames(1);
  // The frame after the destroy lets it take effect before the finger is lifted. The release then
  // finds no owner, so the journal gets no "A up".
  engine::Object::Destroy(a);
  StepFrames(1);
  Input::InjectPointerUp(atA);
  StepFrames(1);
  Tap(b);
  EXPECT_EQ(Events(), (std::vector<std::string>{"A start", "B start", "B up"}));
}

TEST_F(TouchCheckerTest, FirstRegistrationStaysAndRemovedCallbacksAreNotCalled) {
  // One callback per object and event: a second registration is refused and returns an empty
  // handle, and the tap below still reaches the first one.
  engine::Subscription refused = checker->AddCallback_TouchStart(a, [this](Vector3) { journal.push_back("second"); });
  EXPECT_FALSE(refused);
  checker->RemoveCallback_TouchUp(a);
  Tap(a);
  EXPECT_EQ(journal, std::vector<std::string>{"A start"});
  EXPECT_EQ(checker->touchTarget(), nullptr) << "a missing touch-up callback still ends the touch";

  // Without a touch-start callback B takes no touch at all, so its up callback stays silent
  // although it is still registered. Registering a start again brings both back.
  checker->RemoveCallback_TouchStart(b);
  Tap(b);
  EXPECT_EQ(journal, std::vector<std::string>{"A start"});
  engine::Subscription again = checker->AddCallback_TouchStart(b, [this](Vector3) { journal.push_back("B again"); });
  Tap(b);
  EXPECT_EQ(Events(), (std::vector<std::string>{"A start", "B again", "B up"}));
}

TEST_F(TouchCheckerTest, ACallbackEndsWithItsHandleAndAStaleHandleKeepsTheNewerOne) {
  callbacks.clear();  // every callback of A and B ends
  Tap(a);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(checker->touchTarget(), nullptr);

  engine::Subscription first = checker->AddCallback_TouchStart(a, [this](Vector3) { journal.push_back("first"); });
  // Removing the callback frees its place, so the next registration is accepted instead of
  // refused. The handle in first is then stale, though it names the same object and event as the
  // new one.
  checker->RemoveCallback_TouchStart(a);
  engine::Subscription second = checker->AddCallback_TouchStart(a, [this](Vector3) { journal.push_back("second"); });
  first.End();  // its own registration is gone already: the newer one stays
  Tap(a);
  EXPECT_EQ(journal, std::vector<std::string>{"second"});
}

TEST_F(TouchCheckerTest, AHandleOutlivingItsDispatcherEndsNothingOfTheNextOne) {
  // The handle is moved out so that clearing the list does not end it; it must outlive the
  // dispatcher it came from.
  engine::Subscription held = std::move(callbacks.front());  // A's touch start
  // Destroyed at once rather than at a frame's end, so the instance() call that follows yields a
  // new dispatcher with no registrations.
  engine::Object::DestroyImmediate(checker->gameObject());
  checker = TouchChecker::instance();
  engine::Subscription current = checker->AddCallback_TouchStart(a, [this](Vector3) { journal.push_back("next"); });
  // The old handles and the new registration are for the same object. If ending one looked only at
  // the object and event, A's new callback would go and the tap would leave the journal empty.
  held.End();
  callbacks.clear();
  Tap(a);
  EXPECT_EQ(journal, std::vector<std::string>{"next"});
}

TEST_F(TouchCheckerTest, DragThresholdSeparatesAPlainReleaseFromADrag) {
  // The finger moves 30 pixels in both cases: below a threshold of 50 it stays a plain touch,
  // above one of 10 it becomes a drag.
  const struct {
    float threshold;
    bool drags;
  } cases[] = {{50, false}, {10, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.threshold);
    journal.clear();
    checker->SetDragThreshold(c.threshold);
    const Vector2 at = Screen(a->transform()->position());
    Input::InjectPointerDown(at);
    StepFrames(1);
    Input::InjectPointerMove(at + Vector2{30, 0});
    StepFrames(1);
    Input::InjectPointerUp(at + Vector2{30, 0});
    StepFrames(1);
    const std::vector<std::string> dragged{"A start", "A drag", "A dragEnd", "A up"};
    const std::vector<std::string> released{"A start", "A up"};
    EXPECT_EQ(Events(), c.drags ? dragged : released);
  }
}

class TapticManagerTest : public EngineTest {
 protected:
  // The handler set by the test refers to a local list, so it must be taken out before another
  // test can cause a tick.
  void TearDown() override {
    Korvi::VibrationControl::SetHaptics(nullptr);
    EngineTest::TearDown();
  }
};

TEST_F(TapticManagerTest, TicksOnlyWhileTheHapticsSettingIsOn) {
  std::vector<Korvi::VibrationStyle> played;
  Korvi::VibrationControl::SetHaptics([&](Korvi::VibrationStyle s) { played.push_back(s); });
  // The same handler stays in place for both settings, so the empty list in the second pass comes
  // from the setting and not from a missing handler.
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    played.clear();
    UserStorage::SetTaptic(on);
    TapticManager::Selection();
    TapticManager::Success();
    const std::vector<Korvi::VibrationStyle> ticks{Korvi::VibrationStyle::SELECTION, Korvi::VibrationStyle::SUCCESS};
    EXPECT_EQ(played, on ? ticks : std::vector<Korvi::VibrationStyle>{});
  }
}

}  // namespace
