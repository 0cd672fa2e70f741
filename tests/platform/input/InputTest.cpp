#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/TouchGestures.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class InputTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TouchGestures::Install();
  }
};

TEST_F(InputTest, MouseActsAsTheFirstFingerWithPhasesAndDeltas) {
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
  Input::InjectPointerDown({100, 200});
  StepFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  StepFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  Input::InjectPointerMove({110, 195});
  StepFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, -5}));
  Input::InjectPointerUp({110, 195});
  StepFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  StepFrames(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, AnInjectedSecondFingerFollowsTheFirstWithItsOwnPhases) {
  Input::InjectSecondTouch({300, 300});
  StepFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1) << "alone, the second finger is the first touch";
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Input::InjectPointerDown({100, 100});
  Input::InjectSecondTouch({320, 290});
  StepFrames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  const Touch second = Input::GetTouch(1);
  EXPECT_EQ(second.fingerId, 1);
  EXPECT_EQ(second.phase, TouchPhase::Moved);
  EXPECT_EQ(second.deltaPosition, (Vector2{20, -10}));
  Input::InjectSecondTouchUp();
  StepFrames(1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  StepFrames(1);
  EXPECT_EQ(Input::touchCount(), 1);
  Input::InjectSecondTouch({0, 0});
  Input::SetMultiTouchEnabled(false);
  StepFrames(1);
  EXPECT_EQ(Input::touchCount(), 1) << "multi-touch off reads only the first finger";
  EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
  Input::SetMultiTouchEnabled(true);
}

TEST_F(InputTest, ATapInsideOneFrameStillShowsDownAndUp) {
  Input::InjectPointerDown({5, 5});
  Input::InjectPointerUp({5, 5});
  Input::InjectKey(KeyCode::Escape, true);
  Input::InjectKey(KeyCode::Escape, false);
  StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  StepFrames(1);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

struct Recorded {
  GestureType type;
  GameObject* picked;
  Vector2 position;
};

TEST_F(InputTest, GesturesArriveInOrderWithDragEndBeforeTouchUpAndKeepTheirPickedObject) {
  GameObject* block = GameObject::Create("block");
  std::vector<Recorded> events;
  std::vector<Subscription> subscriptions;
  for (GestureType t : {GestureType::TouchStart, GestureType::TouchDown, GestureType::TouchUp, GestureType::DragStart,
                        GestureType::DragEnd})
    subscriptions.push_back(TouchGestures::Subscribe(t, [&](const GestureEvent& e) {
      events.push_back({e.type, e.picked, e.position});
    }));
  // Only the block's square at the origin picks it.
  TouchGestures::SetPicker([&](Vector2 p) { return p.x < 50 && p.y < 50 ? block : nullptr; });
  Input::InjectPointerDown({10, 10});
  StepFrames(1);
  StepFrames(1);                       // held
  Input::InjectPointerMove({30, 10});  // past the drag threshold
  StepFrames(1);
  Input::InjectPointerMove({300, 10});  // the finger leaves the block
  StepFrames(1);
  Input::InjectPointerUp({300, 10});
  StepFrames(1);
  std::vector<GestureType> order;
  for (auto& e : events) order.push_back(e.type);
  EXPECT_EQ(order, (std::vector<GestureType>{GestureType::TouchStart, GestureType::TouchDown, GestureType::DragStart,
                                             GestureType::TouchDown, GestureType::TouchDown, GestureType::DragEnd,
                                             GestureType::TouchUp}));
  for (auto& e : events) EXPECT_EQ(e.picked, block);
  EXPECT_EQ(events.back().position, (Vector2{300, 10}));
}

TEST_F(InputTest, ATouchOnNothingCarriesNoObjectAndAnUnsubscribedHandlerIsNotCalled) {
  int starts = 0, ups = 0;
  Subscription start = TouchGestures::Subscribe(GestureType::TouchStart, [&](const GestureEvent& e) {
    ++starts;
    EXPECT_EQ(e.picked, nullptr);
  });
  Subscription up = TouchGestures::Subscribe(GestureType::TouchUp, [&](const GestureEvent&) { ++ups; });
  Input::InjectPointerDown({1, 1});
  Input::InjectPointerUp({1, 1});
  StepFrames(1);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ups, 1);
  start.End();
  Input::InjectPointerDown({1, 1});
  StepFrames(1);
  EXPECT_EQ(starts, 1);
}

// One tap: a press and its release inside one frame.
void Tap() {
  Input::InjectPointerDown({1, 1});
  Input::InjectPointerUp({1, 1});
}

TEST_F(InputTest, AGestureSubscriptionEndsWithItsHandleAndOnlyOnce) {
  int first = 0, second = 0;
  {
    Subscription held = TouchGestures::Subscribe(GestureType::TouchUp, [&](const GestureEvent&) { ++first; });
    Tap();
    StepFrames(1);
  }  // the handle goes out of scope
  Subscription moved = TouchGestures::Subscribe(GestureType::TouchUp, [&](const GestureEvent&) { ++second; });
  Subscription target = std::move(moved);
  moved.End();  // moved from: ends nothing
  EXPECT_FALSE(moved);
  EXPECT_TRUE(target);
  Tap();
  StepFrames(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  target.End();
  target.End();  // a second end is nothing
  Tap();
  StepFrames(1);
  EXPECT_EQ(second, 1);
}

TEST_F(InputTest, AHandleThatOutlivesItsSubscribersEndsNoNewerSubscription) {
  int stale = 0, fresh = 0;
  Subscription old = TouchGestures::Subscribe(GestureType::TouchUp, [&](const GestureEvent&) { ++stale; });
  TouchGestures::Reset();  // the subscribers go first; the next id given is the old one again
  Subscription current = TouchGestures::Subscribe(GestureType::TouchUp, [&](const GestureEvent&) { ++fresh; });
  old.End();
  Tap();
  StepFrames(1);
  EXPECT_EQ(stale, 0);
  EXPECT_EQ(fresh, 1);
}

TEST_F(InputTest, AHandlerEndedByAnEarlierOneIsNotCalledForTheSameEvent) {
  std::vector<std::string> calls;
  Subscription second;
  Subscription first = TouchGestures::Subscribe(GestureType::TouchUp, [&](const GestureEvent&) {
    calls.push_back("first");
    second.End();
  });
  second = TouchGestures::Subscribe(GestureType::TouchUp, [&](const GestureEvent&) { calls.push_back("second"); });
  Tap();
  StepFrames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

}  // namespace
