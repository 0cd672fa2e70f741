/*
 * Checks the small widgets that show numbers and states: the counting label, the gauge, the coin
 * label, the toggle and the level mark. Widgets are built in code on bare objects, and time moves
 * only when a test steps frames, so a running count can be inspected partway. Callbacks raise
 * local counters, which shows whether an end action ran, and how often. The expected texts depend
 * on the culture that the base fixture sets and later restores.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/data/Value.h"
#include "foundation/text/Culture.h"
#include "framework/core/EventBus.h"
#include "game/screens/common/CurCoinView.h"
#include "game/screens/common/CustomToggle.h"
#include "game/screens/common/GaugeActor.h"
#include "game/screens/common/LevelMark.h"
#include "game/screens/common/NumberPlusActor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIToolkit.h"
#include "puzzle/tables/TableLevelPack.h"
#include "shell/core/GameEventType.h"
#include "shell/data/GameData.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "tests/support/EngineFixture.h"

namespace {

// Fixes the culture to en-US, because texts such as "1,234" depend on its group separator. The
// current culture is shared state, so the earlier one is saved in SetUp and put back in TearDown.
class CountersTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    engine::ui::UIToolkit::Install(true);
    savedCulture = Korvi::Culture::Current();
    Korvi::Culture::SetCurrent(Korvi::Culture::Get("en-US"));
    StepFrames(1);  // a frame with time, so a count's first step has a delta
  }
  void TearDown() override {
    Korvi::Culture::SetCurrent(savedCulture);
    EngineTest::TearDown();
  }

  // The label is attached before Init, so the start value has somewhere to be shown.
  NumberPlusActor* MakeCounter(float start) {
    engine::GameObject* go = engine::GameObject::Create("Counter");
    NumberPlusActor* counter = go->AddComponent<NumberPlusActor>();
    counter->lblNumber = go->AddComponent<engine::ui::UILabel>();
    counter->Init(start);
    return counter;
  }
  static std::string Shown(NumberPlusActor* counter) { return counter->lblNumber->text(); }

  Korvi::Culture savedCulture = Korvi::Culture::Invariant();
};

// The end value must equal start plus plus exactly, not just nearly, so a count that merely added
// up its steps would fail. The text is rounded half to even: 10 + 2.5 is held as 12.5 and shown as
// "12".
TEST_F(CountersTest, CountEndsExactlyOnTargetAfterAboutItsDuration) {
  struct Case {
    float start, plus, duration;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {0, 1234, 0.8f, "1,234"}, {5000, -4999.5f, 0.5f, "0"},  // 0.5 rounds to the even neighbour
      {10, 2.5f, 0.3f, "12"},   {100, 0.4f, 0.8f, "100"},    {0, 1000000, 1.0f, "1,000,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    NumberPlusActor* counter = MakeCounter(c.start);
    int ends = 0;
    counter->Plus(c.plus, c.duration, [&] { ++ends; });
    EXPECT_EQ(counter->GetTargetNumber(), c.start + c.plus);
    StepSeconds(c.duration * 0.5);
    EXPECT_EQ(ends, 0) << "halfway";
    // The three extra frames allow for a count that ends a little after its nominal duration.
    StepSeconds(c.duration * 0.5 + 3 * kFrame);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(counter->GetCurNumber(), c.start + c.plus);
    EXPECT_EQ(Shown(counter), c.shown);
    StepFrames(5);
    EXPECT_EQ(ends, 1) << "the end action runs once";
  }
}

// No frame is stepped here: the end action has to run inside Plus itself.
TEST_F(CountersTest, PlusZeroEndsAtOnce) {
  NumberPlusActor* counter = MakeCounter(42);
  int ends = 0;
  counter->Plus(0, [&] { ++ends; });
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Shown(counter), "42");
}

// The second amount is added to the old target and not to the value shown: 0 + 100 + 50 gives 150,
// although the first count was still below 100 when it was replaced. The replaced count's end
// action is dropped.
TEST_F(CountersTest, NewPlusStopsTheRunningCountAndAddsToItsTarget) {
  NumberPlusActor* counter = MakeCounter(0);
  int firstEnds = 0, secondEnds = 0;
  counter->Plus(100, 1.0f, [&] { ++firstEnds; });
  StepSeconds(0.5);
  const float shown = counter->GetCurNumber();
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 100);
  counter->Plus(50, 1.0f, [&] { ++secondEnds; });
  EXPECT_EQ(counter->GetTargetNumber(), 150);
  EXPECT_GE(counter->GetCurNumber(), shown) << "counts on from the value shown";
  StepSeconds(1.2);
  EXPECT_EQ(firstEnds, 0);
  EXPECT_EQ(secondEnds, 1);
  EXPECT_EQ(Shown(counter), "150");
}

// Stopped after 0.3 of 1 second. The 1.5 seconds that follow outlast the rest of the count, so a
// count still running would change the text or call its end action.
TEST_F(CountersTest, StopLeavesTheShownValueAndNeverEnds) {
  NumberPlusActor* counter = MakeCounter(0);
  int ends = 0;
  counter->Plus(100, 1.0f, [&] { ++ends; });
  StepSeconds(0.3);
  counter->Stop();
  const std::string shown = Shown(counter);
  StepSeconds(1.5);
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(Shown(counter), shown);
}

// Plus(0) runs its end action before it returns, and that action starts a count of 10. When the
// outer Plus returns, the counter must still know the inner count as the running one, or Stop
// would miss it.
TEST_F(CountersTest, EndActionMayStartTheNextCount) {
  NumberPlusActor* counter = MakeCounter(0);
  int secondEnds = 0;
  counter->Plus(0, [&] { counter->Plus(10, 0.2f, [&] { ++secondEnds; }); });
  counter->Stop();  // must stop the count the end action started
  StepSeconds(0.5);
  EXPECT_EQ(secondEnds, 0);
  EXPECT_LT(counter->GetCurNumber(), 10);
}

// At time scale 0 the frames bring no elapsed time, and a duration of 0 leaves none to divide by.
// Both counts must still reach 30 and end within three frames.
TEST_F(CountersTest, CountWithoutFrameTimeStillEnds) {
  struct Case {
    const char* name;
    float timeScale, duration;
  };
  for (const Case& c : {Case{"paused game", 0.0f, 0.8f}, Case{"no duration", 1.0f, 0.0f}}) {
    SCOPED_TRACE(c.name);
    engine::Time::SetTimeScale(c.timeScale);
    // A frame at the new scale, so the count's first step already sees its delta.
    StepFrames(1);
    NumberPlusActor* counter = MakeCounter(0);
    int ends = 0;
    counter->Plus(30, c.duration, [&] { ++ends; });
    StepFrames(3);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Shown(counter), "30");
    // The scale is global, so without this reset the next row and later tests would run with time
    // stopped.
    engine::Time::SetTimeScale(1);
  }
}

// The point -5 lies below the start and causes no hold. The count itself takes 0.5 seconds and the
// holds at 40 and 80 add DELAY each, about 1.5 seconds in all, which the 2.2 seconds stepped here
// cover.
TEST_F(CountersTest, CountPausesAtEachPausePoint) {
  NumberPlusActor* counter = MakeCounter(0);
  counter->DELAY = 0.5f;
  int ends = 0;
  counter->Plus(100, 0.5f, {-5, 40, 80}, [&] { ++ends; });
  StepSeconds(0.3);
  EXPECT_EQ(counter->GetCurNumber(), 40) << "held at the first point above the start";
  StepSeconds(0.4);
  EXPECT_GT(counter->GetCurNumber(), 40);
  StepSeconds(0.5);
  EXPECT_EQ(counter->GetCurNumber(), 80);
  StepSeconds(1.0);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(Shown(counter), "100");
}

// Changes the label alone, while the current and target numbers stay at 7. Halves go to the even
// neighbour, down for 2.5 and up for 12345.5.
TEST_F(CountersTest, SetNumberDirectlyShowsWithoutChangingTheCount) {
  NumberPlusActor* counter = MakeCounter(7);
  counter->SetNumberDirectly(2.5f);
  EXPECT_EQ(Shown(counter), "2");
  counter->SetNumberDirectly(12345.5f);
  EXPECT_EQ(Shown(counter), "12,346");
  EXPECT_EQ(counter->GetCurNumber(), 7);
  EXPECT_EQ(counter->GetTargetNumber(), 7);
}

// Builds on the counter fixture for its frame stepping and adds a gauge on a bare object.
class GaugeTest : public CountersTest {
 public:
  GaugeActor* MakeGauge() {
    engine::GameObject* go = engine::GameObject::Create("Gauge");
    GaugeActor* actor = go->AddComponent<GaugeActor>();
    actor->gauge = go->AddComponent<engine::ui::UIProgressBar>();
    return actor;
  }
};

// The run from 0.2 to 0.8 passes 0.5 at half time. At 0.6 a second the tolerance of 0.05 allows
// about 0.08 seconds of frame error. The final value has to be the target itself.
TEST_F(GaugeTest, ActRunsLinearlyAndEndsOnTarget) {
  GaugeActor* actor = MakeGauge();
  actor->ReadyAct(0.2f, 0.8f);
  EXPECT_FLOAT_EQ(actor->gauge->value(), 0.2f);
  std::vector<float> steps;
  int ends = 0;
  actor->Act(
      1.0f, [&](float v) { steps.push_back(v); }, [&] { ++ends; });
  StepSeconds(0.5);
  EXPECT_NEAR(actor->gauge->value(), 0.5f, 0.05f);
  StepSeconds(0.6);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(actor->gauge->value(), 0.8f);
  ASSERT_FALSE(steps.empty());
  // Equal neighbours are allowed, a step backwards is not.
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i], steps[i - 1]);
}

// Skipping jumps to the target but calls neither the update nor the end action, so a caller that
// relies on the end action must do that work itself.
TEST_F(GaugeTest, SkipLeavesTheTargetWithoutActions) {
  GaugeActor* actor = MakeGauge();
  actor->ReadyAct(0.0f, 0.6f);
  int updates = 0, ends = 0;
  actor->Act(
      1.0f, [&](float) { ++updates; }, [&] { ++ends; });
  StepSeconds(0.3);
  const int updatesBefore = updates;
  actor->SkipAct();
  EXPECT_FLOAT_EQ(actor->gauge->value(), 0.6f);
  StepSeconds(1.0);
  EXPECT_EQ(updates, updatesBefore);
  EXPECT_EQ(ends, 0);
  EXPECT_FLOAT_EQ(actor->gauge->value(), 0.6f);
}

// The label is found even while inactive and shows the balance as soon as the view is added. After
// that the text follows the ChangeCoinCount event.
TEST_F(CountersTest, CoinLabelFollowsTheBalanceWhileEnabled) {
  GameData::instance().SetCoin(1234, true);
  engine::GameObject* go = engine::GameObject::Create("Coin");
  engine::GameObject* labelObject = engine::GameObject::Create("Label", go->transform());
  engine::ui::UILabel* label = labelObject->AddComponent<engine::ui::UILabel>();
  labelObject->SetActive(false);
  CurCoinView* view = go->AddComponent<CurCoinView>();
  EXPECT_EQ(view->lblCoin.get(), label) << "found among inactive children";
  EXPECT_EQ(label->text(), "1,234");

  GameData::instance().SetCoin(98765, true);
  Korvi::EventBus::Dispatch(Korvi::GameEventType::ChangeCoinCount, Korvi::Value(98765));  // as the records send it
  EXPECT_EQ(label->text(), "98,765");

  view->SetEnabled(false);
  GameData::instance().SetCoin(5, true);
  // Sent while the view is disabled, so the label must keep the old text.
  Korvi::EventBus::Dispatch(Korvi::GameEventType::ChangeCoinCount);
  EXPECT_EQ(label->text(), "98,765") << "no longer listening";
  // Enabling must read the balance again, since the change to 5 was announced while nobody
  // listened.
  view->SetEnabled(true);
  EXPECT_EQ(label->text(), "5");
}

class ToggleTest : public CountersTest {
 public:
  // Both images are children of the toggle object, and the toggle switches between them by setting
  // them active or inactive.
  CustomToggle* MakeToggle() {
    engine::GameObject* go = engine::GameObject::Create("Toggle");
    CustomToggle* toggle = go->AddComponent<CustomToggle>();
    toggle->imgOn = engine::GameObject::Create("On", go->transform());
    toggle->imgOff = engine::GameObject::Create("Off", go->transform());
    toggle->imgOn->SetActive(false);  // the opposite of the start state, to see the update
    return toggle;
  }
};

TEST_F(ToggleTest, StartsOnUntilItsOwnerSetsIt) {
  CustomToggle* toggle = MakeToggle();
  // The start state is checked after a frame, which gives the new component its first update.
  StepFrames(1);
  EXPECT_TRUE(toggle->On());
  EXPECT_TRUE(toggle->imgOn->activeSelf());
  EXPECT_FALSE(toggle->imgOff->activeSelf());
}

// SetOn changes the images silently. OnClick flips the state first and reports the new value, so
// two clicks from off report true and then false.
TEST_F(ToggleTest, SettingShowsTheStateAndClickingReportsIt) {
  CustomToggle* toggle = MakeToggle();
  std::vector<bool> reported;
  toggle->onClick = [&](bool on) { reported.push_back(on); };
  StepFrames(1);
  toggle->SetOn(false);
  EXPECT_FALSE(toggle->imgOn->activeSelf());
  EXPECT_TRUE(toggle->imgOff->activeSelf());
  EXPECT_TRUE(reported.empty()) << "setting does not report";
  toggle->OnClick();
  toggle->OnClick();
  EXPECT_EQ(reported, (std::vector<bool>{true, false}));
  EXPECT_FALSE(toggle->On());
  EXPECT_TRUE(toggle->imgOff->activeSelf());
}

// Level 1 uses iconLevel and level 101 uses icon, with the other one hidden.
TEST_F(CountersTest, LevelMarkShowsTheKindOfTheCurrentLevelBlank) {
  struct Case {
    int levelId;
    bool home;
  };
  for (const Case& c : {Case{1, true}, Case{101, false}}) {
    SCOPED_TRACE(c.levelId);
    TableLevelPack::instance()->Init();
    engine::GameObject* go = engine::GameObject::Create("Mark");
    LevelMark* mark = go->AddComponent<LevelMark>();
    mark->iconLevel = engine::GameObject::Create("IconLevel", go->transform())->AddComponent<engine::ui::UISprite>();
    mark->icon = engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::ui::UISprite>();
    // Two different names, so the checks can tell which sprite Set wrote to. The hidden one must
    // keep its own.
    mark->iconLevel->SetSpriteName("a");
    mark->icon->SetSpriteName("b");
    // Set takes no level, so the current one has to be stored before the call.
    UserStorage::SetCurLevelID(c.levelId);
    mark->Set();
    EXPECT_EQ(mark->iconLevel->gameObject()->activeSelf(), c.home);
    EXPECT_EQ(mark->icon->gameObject()->activeSelf(), !c.home);
    EXPECT_EQ((c.home ? mark->iconLevel : mark->icon)->spriteName(), "");
    EXPECT_EQ((c.home ? mark->icon : mark->iconLevel)->spriteName(), c.home ? "b" : "a");
  }
}

}  // namespace
