/*
 * Drives VibrationPlayUI components through the engine fixture and checks which styles reach a
 * recording haptics callback. The fixture installs that callback in VibrationControl, whose static
 * state outlives a single test, and puts it back afterwards. A test builds a configured component
 * with Make, fires its events by calling it directly or through the widget beside it, steps frames
 * of simulated time and compares what was recorded. Timing cases use steps of 0.125 s, which a
 * double holds exactly, so due times can be counted in whole frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/device/VibrationPlayUI.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIToggle.h"
#include "tests/support/EngineFixture.h"

namespace Korvi {
namespace {

using Trigger = VibrationPlayUI::Trigger;

class VibrationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The callback captures this fixture, so it must not outlive it; TearDown clears it before the
    // object goes away.
    VibrationControl::SetHaptics([this](VibrationStyle s) { played.push_back(s); });
  }
  void TearDown() override {
    VibrationControl::SetHaptics(nullptr);
    // The switch is static and one test turns it off. Without this reset, later tests in the same
    // process would record nothing.
    VibrationControl::enabled = true;
    EngineTest::TearDown();
  }
  // Components are set up on an inactive object, as a scene holds them, then woken.
  VibrationPlayUI* Make(Trigger trigger, const std::function<void(VibrationPlayUI&, engine::GameObject&)>& setUp = {}) {
    auto* go = engine::GameObject::Create("widget");
    go->SetActive(false);
    auto* v = go->AddComponent<VibrationPlayUI>();
    // Configuration has to come before SetActive(true): the created and enabled triggers fire
    // during that wake-up and would otherwise see unset fields.
    v->trigger = trigger;
    v->target = VibrationStyle::SELECTION;
    if (setUp) setUp(*v, *go);
    go->SetActive(true);
    return v;
  }
  std::vector<VibrationStyle> played;
};

TEST_F(VibrationTest, SwitchboardMapsStylesAndHonoursTheSwitch) {
  // A value cast from outside the expected styles must arrive as DEFAULT, not be passed on or
  // dropped.
  VibrationControl::Vibrate(static_cast<VibrationStyle>(42));
  VibrationControl::Vibrate(VibrationStyle::SUCCESS);
  EXPECT_EQ(played, (std::vector<VibrationStyle>{VibrationStyle::DEFAULT, VibrationStyle::SUCCESS}));
  VibrationControl::enabled = false;
  VibrationControl::Vibrate(VibrationStyle::HEAVY);
  EXPECT_EQ(played.size(), 2u);
}

TEST_F(VibrationTest, ClickOnADisabledButtonPlaysOnlyWithPassCheck) {
  for (bool pass : {false, true}) {
    // Both passes share one recording, so it is emptied to let the second pass count from zero.
    played.clear();
    auto* v = Make(Trigger::OnClick, [&](VibrationPlayUI& p, engine::GameObject& go) {
      p.passCheckEnabled = pass;
      go.AddComponent<engine::ui::UIButton>();
    });
    v->GetComponent<engine::ui::UIButton>()->SetIsEnabled(false);
    v->OnClick();
    EXPECT_EQ(played.size(), pass ? 1u : 0u) << pass;
  }
}

TEST_F(VibrationTest, SeriesPlaysItsAmountInGameTime) {
  auto* v = Make(Trigger::OnClick, [](VibrationPlayUI& p, engine::GameObject&) {
    p.repeat = true;
    // The amount includes the play made by the click itself: plays fall at 0, 0.5 and 1.0 s, and
    // the further 2.5 s add none.
    p.repeatAmount = 3;
    p.repeatDuration = 0.5f;
  });
  v->OnClick();
  EXPECT_EQ(played.size(), 1u);
  StepFrames(4, 0.125);  // 0.5 s
  EXPECT_EQ(played.size(), 2u);
  StepFrames(4, 0.125);
  EXPECT_EQ(played.size(), 3u);
  StepFrames(20, 0.125);
  EXPECT_EQ(played.size(), 3u);
}

TEST_F(VibrationTest, EndlessSeriesStopsWhenDisabled) {
  auto* v = Make(Trigger::OnClick, [](VibrationPlayUI& p, engine::GameObject&) {
    p.repeat = true;
    // An amount of zero means no end. In 20 frames, 2.5 s, a 0.25 s interval gives about ten
    // repeats; the lower bound leaves room for one frame of slack.
    p.repeatAmount = 0;
    p.repeatDuration = 0.25f;
  });
  v->OnClick();
  StepFrames(20, 0.125);
  const auto heard = played.size();
  EXPECT_GE(heard, 10u);
  v->SetEnabled(false);
  StepFrames(20, 0.125);
  EXPECT_EQ(played.size(), heard);
}

TEST_F(VibrationTest, RetriggerInsideTheDelayRestartsIt) {
  auto* v = Make(Trigger::OnClick, [](VibrationPlayUI& p, engine::GameObject&) { p.eventDelay = 1.0f; });
  v->OnClick();
  StepFrames(6, 0.125);  // 0.75 s
  // The first click alone would have played at 1.0 s. The second, at 0.75 s, moves that to 1.75 s,
  // so 1.5 s is still silent and 2.0 s has one play. The last two seconds show that the first call
  // was replaced, not queued.
  v->OnClick();
  StepFrames(6, 0.125);  // 0.75 s after the second click
  EXPECT_TRUE(played.empty());
  StepFrames(4, 0.125);
  EXPECT_EQ(played.size(), 1u);
  StepFrames(16, 0.125);
  EXPECT_EQ(played.size(), 1u);
}

TEST_F(VibrationTest, HoverEnterPlaysOncePerEntryAndLeavingPlaysEachTime) {
  auto* over = Make(Trigger::OnPointerOver);
  over->OnHover(true);
  // A second enter without a leave between is ignored, so the entries that count are the first and
  // the last call. Leaving has no such filter: two leave calls play twice, even with no enter
  // before them.
  over->OnHover(true);
  over->OnHover(false);
  over->OnHover(true);
  EXPECT_EQ(played.size(), 2u);
  played.clear();
  auto* out = Make(Trigger::OnPointerOut);
  out->OnHover(false);
  out->OnHover(false);
  EXPECT_EQ(played.size(), 2u);
}

TEST_F(VibrationTest, ToggleChangeWithCheckedValuePlaysOnlyWhenTurnedOff) {
  auto* v = Make(Trigger::OnChange, [](VibrationPlayUI& p, engine::GameObject& go) {
    p.checkChangedValue = true;
    // Only a change to this value plays, so turning the toggle on stays silent.
    p.changedValueBool = false;
    go.AddComponent<engine::ui::UIToggle>();
  });
  StepFrames(2);  // hooked up one frame after start
  auto* toggle = v->GetComponent<engine::ui::UIToggle>();
  toggle->Set(true);
  EXPECT_TRUE(played.empty());
  toggle->Set(false);
  EXPECT_EQ(played.size(), 1u);
}

TEST_F(VibrationTest, LifecycleTriggers) {
  Make(Trigger::OnCreated);
  EXPECT_EQ(played.size(), 1u);
  // An enabled trigger plays on the first wake and again on re-enabling, which takes the count
  // from 1 to 2 and then 3.
  auto* enabledOne = Make(Trigger::OnEnabled);
  EXPECT_EQ(played.size(), 2u);
  enabledOne->SetEnabled(false);
  enabledOne->SetEnabled(true);
  EXPECT_EQ(played.size(), 3u);
  Make(Trigger::OnStarted);
  // The started trigger needs a frame to run, unlike created and enabled, which play inside Make.
  StepFrames(1);
  EXPECT_EQ(played.size(), 4u);
  auto* disabled = Make(Trigger::OnDisabled, [](VibrationPlayUI& p, engine::GameObject&) { p.eventDelay = 0.5f; });
  disabled->SetEnabled(false);
  StepFrames(10, 0.125);
  EXPECT_EQ(played.size(), 4u);  // the delay is cancelled with the disable
}

TEST_F(VibrationTest, PendingCallIsDroppedWhenDestroyed) {
  auto* v = Make(Trigger::OnClick, [](VibrationPlayUI& p, engine::GameObject&) { p.eventDelay = 0.5f; });
  v->OnClick();
  // Destroying the object also frees the component, so v must not be used after this. The 1.25 s
  // that follow go well past the 0.5 s delay.
  engine::Object::DestroyImmediate(v->gameObject());
  StepFrames(10, 0.125);
  EXPECT_TRUE(played.empty());
}

}  // namespace
}  // namespace Korvi
