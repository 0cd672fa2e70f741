/*
 * Drives widgets with a simulated pointer and checks how often SoundKitPlayUI and UIPlaySoundKit
 * sound, and when. AddTo puts the sound component on a button, a toggle or a bare object; taps,
 * moves, direct reports or value changes then reach it, and the number of voices shows how many
 * plays resulted. Two hooks of VibrationPlayUI are replaced for the tests: one finds a counter on
 * an object, the other tells whether a game controller is in use. Tests of OnChange step frames
 * first, because the component connects to its toggle or counter only at the end of its first
 * frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "framework/device/VibrationPlayUI.h"
#include "platform/widgets/Make.h"
#include "tests/ui/sound/SoundKitTestKit.h"
#include "ui/sound/SoundKitPlayUI.h"
#include "ui/sound/SoundKitUtil.h"
#include "ui/sound/UIPlaySoundKit.h"

namespace Korvi {
namespace {

namespace Make = engine::ui::Make;
using engine::GameObject;
using engine::ui::UIButton;
using engine::ui::UIToggle;

const SoundKitItemInfo kClick{"SFX", "SFX_Click", false};

// A counting label as the tween components will offer it: a value and a change list.
struct FakeCounter {
  float value = 0;
  engine::ui::EventDelegateList onChange;
  // The value is stored before the list runs, because a listener reads it back while it is being
  // called.
  void Change(float to) {
    value = to;
    engine::ui::EventDelegate::Execute(onChange);
  }
};

class WidgetSoundsTest : public SoundKitTest {
 protected:
  void SetUp() override {
    SoundKitTest::SetUp();
    // Answers for counterObject alone; another object gets nullopt and so has no counter. The two
    // functions returned reach the counter through this, so they see whatever the fixture's member
    // holds at the time of the call.
    VibrationPlayUI::CounterLookup.Install([this](GameObject* go) -> std::optional<VibrationPlayUI::Counter> {
      if (go != counterObject) return std::nullopt;
      return VibrationPlayUI::Counter{
          [this] { return counter.value; },
          [this](std::function<void()> cb) { engine::ui::EventDelegate::Add(counter.onChange, std::move(cb)); }};
    });
    // No controller unless a test installs an answer of its own.
    VibrationPlayUI::IsControllerScheme.Install([] { return false; });
    panel = Panel("Sounds", 1)->gameObject();
    MoveTo(-340, 600);  // the pointer starts away from every widget
  }
  // The lookup captures this, so both hooks are taken out before the fixture is gone; a later call
  // would otherwise reach a dead object.
  void TearDown() override {
    VibrationPlayUI::CounterLookup.Install(nullptr);
    VibrationPlayUI::IsControllerScheme.Install(nullptr);
    SoundKitTest::TearDown();
  }

  /// Adds a component as a template builder does: set up while the object is inactive.
  template <class C>
  C* AddTo(GameObject* go, const std::function<void(C&)>& setUp) {
    // The state found is the state restored: on an object that was inactive, the new component is
    // not woken here.
    const bool wasActive = go->activeSelf();
    go->SetActive(false);
    C* c = go->AddComponent<C>();
    setUp(*c);
    go->SetActive(wasActive);
    return c;
  }

  /// A 200 x 100 button at the centre of the screen.
  UIButton* CentreButton() { return Make::Button(panel, "Button", "Button_Green", {200, 100}, nullptr); }

  GameObject* panel = nullptr;  // what the widgets are made under
  // The object that CounterLookup answers for; null until a test makes one.
  GameObject* counterObject = nullptr;
  FakeCounter counter;
};

TEST_F(WidgetSoundsTest, ClickPlaysOnlyThroughAnEnabledButtonUnlessTold) {
  struct Case {
    const char* name;
    std::function<void(UIButton&, SoundKitPlayUI&)> setUp;
    bool passCheckEnabled;
    int plays;
  };
  // SetEnabled(false) on the button still lets the tap through to the sound, so passCheckEnabled
  // decides between 0 and 1. SetIsEnabled(false) stops the touch itself, so passing the check is
  // no help. A disabled sound component stays silent even with the check passed.
  const Case cases[] = {
      {"enabled button", [](UIButton&, SoundKitPlayUI&) {}, false, 1},
      {"disabled button", [](UIButton& b, SoundKitPlayUI&) { b.SetEnabled(false); }, false, 0},
      {"disabled button, passing the check", [](UIButton& b, SoundKitPlayUI&) { b.SetEnabled(false); }, true, 1},
      {"button switched off: it takes no touches", [](UIButton& b, SoundKitPlayUI&) { b.SetIsEnabled(false); }, true,
       0},
      {"sound component disabled", [](UIButton&, SoundKitPlayUI& s) { s.SetEnabled(false); }, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIButton* button = CentreButton();
    // The trigger is left at its default, which answers a tap.
    auto* sound = AddTo<SoundKitPlayUI>(button->gameObject(), [&](SoundKitPlayUI& s) {
      s.target = kClick;
      s.passCheckEnabled = c.passCheckEnabled;
    });
    // Runs after AddTo has reactivated the object, so the switches are changed on a button and a
    // sound that are already live.
    c.setUp(*button, *sound);
    StepFrames(1);
    Tap(0, 0);
    EXPECT_EQ(voices(), c.plays);
    kit().StopAll();
    engine::Object::DestroyImmediate(button->gameObject());
  }
}

TEST_F(WidgetSoundsTest, HoverAndPressStartsPlayOncePerChange) {
  using Trigger = SoundKitPlayUI::Trigger;
  struct Step {
    const char* what;
    // Takes the fixture as a parameter, so that the steps can be written once and used in several
    // rows.
    std::function<void(WidgetSoundsTest&, SoundKitPlayUI&)> act;
  };
  const Step kOn{"pointer on", [](WidgetSoundsTest& t, SoundKitPlayUI&) { t.MoveTo(0, 0); }};
  const Step kAlong{"pointer along it", [](WidgetSoundsTest& t, SoundKitPlayUI&) { t.MoveTo(40, 10); }};
  const Step kOff{"pointer off", [](WidgetSoundsTest& t, SoundKitPlayUI&) { t.MoveTo(-340, 600); }};
  // Calls the handler directly, as if the same state were reported twice, without moving the
  // pointer.
  const Step kEnterAgain{"a second entering report", [](WidgetSoundsTest&, SoundKitPlayUI& s) { s.OnHover(true); }};
  const Step kLeaveAgain{"a second leaving report", [](WidgetSoundsTest&, SoundKitPlayUI& s) { s.OnHover(false); }};
  const Step kPress{"press", [](WidgetSoundsTest& t, SoundKitPlayUI&) { t.Press(0, 0); }};
  const Step kPressAgain{"a second press report", [](WidgetSoundsTest&, SoundKitPlayUI& s) { s.OnPress(true); }};
  const Step kRelease{"release", [](WidgetSoundsTest& t, SoundKitPlayUI&) { t.Release(0, 0); }};
  const Step kTapElsewhere{"tap elsewhere", [](WidgetSoundsTest& t, SoundKitPlayUI&) { t.Tap(-340, 600); }};
  struct Case {
    Trigger trigger;
    std::vector<std::pair<Step, int>> steps;  // each step, and the plays counted on after it
  };
  // Counts add up along a row. For OnMouseOver, a second entering report leaves the count at 1,
  // and only leaving and coming back makes it 2. A second press report is dropped in the same way.
  // Leaving reports are not: a repeated one plays again, so OnMouseOut goes from 1 to 2.
  const Case cases[] = {
      {Trigger::OnMouseOver, {{kOn, 1}, {kAlong, 1}, {kEnterAgain, 1}, {kOff, 1}, {kOn, 2}}},
      {Trigger::OnMouseOut, {{kOn, 0}, {kOff, 1}, {kLeaveAgain, 2}}},
      {Trigger::OnPress, {{kPress, 1}, {kPressAgain, 1}, {kRelease, 1}, {kPress, 2}, {kRelease, 2}}},
      {Trigger::OnRelease, {{kPress, 0}, {kRelease, 1}}},
      // Pressed, the button is selected; a tap elsewhere ends its hover and then its selection.
      {Trigger::OnMouseOut, {{kPress, 0}, {kRelease, 0}, {kTapElsewhere, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.trigger));
    UIButton* button = CentreButton();
    auto* sound = AddTo<SoundKitPlayUI>(button->gameObject(), [&](SoundKitPlayUI& s) {
      s.target = kClick;
      s.trigger = c.trigger;
    });
    StepFrames(1);
    for (const auto& [step, plays] : c.steps) {
      step.act(*this, *sound);
      EXPECT_EQ(voices(), plays) << "after " << step.what;
    }
    // Moves the pointer away before the next button appears in the same place, so that row starts
    // without a hover. It comes before StopAll, which clears a sound this move may cause.
    MoveTo(-340, 600);
    kit().StopAll();
    engine::Object::DestroyImmediate(button->gameObject());
  }
}

TEST_F(WidgetSoundsTest, SelectionCountsAsHoverWhenItEndsOrUnderAGameController) {
  using Trigger = SoundKitPlayUI::Trigger;
  struct Case {
    bool controller;
    bool selected;
    Trigger trigger;
    bool plays;
  };
  // Gaining the selection sounds OnMouseOver only under a controller. Losing it sounds OnMouseOut
  // with or without one, and a selection does not count as a click.
  const Case cases[] = {
      {false, true, Trigger::OnMouseOver, false}, {true, true, Trigger::OnMouseOver, true},
      {false, false, Trigger::OnMouseOut, true},  {true, false, Trigger::OnMouseOut, true},
      {false, true, Trigger::OnClick, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.controller << c.selected << static_cast<int>(c.trigger));
    // Replaces the fixture's answer for this row. The capture copies the flag, so the hook does
    // not depend on the loop variable.
    VibrationPlayUI::IsControllerScheme.Install([controller = c.controller] { return controller; });
    GameObject* go = Make::Child(panel, "Sound");
    auto* sound = AddTo<SoundKitPlayUI>(go, [&](SoundKitPlayUI& s) {
      s.target = kClick;
      s.trigger = c.trigger;
    });
    // Called directly on a bare object with no button, so nothing but the selection report can
    // start the sound.
    sound->OnSelect(c.selected);
    EXPECT_EQ(voices(), c.plays ? 1 : 0);
    engine::Object::DestroyImmediate(go);
    kit().StopAll();
  }
}

TEST_F(WidgetSoundsTest, ToggleChangePlaysAfterTheEventDelay) {
  struct Case {
    const char* name;
    bool checkChangedValue;
    bool changedValueBool;
    float eventDelay;
    bool switchOn;  // the tap switches the toggle on (else off)
    int atOnce, afterDelay;
  };
  // With checkChangedValue set, the new value must equal changedValueBool: switching off is silent
  // when true is wanted and plays when false is. Unchecked, the change alone is enough. The last
  // row has no delay and sounds within the tap.
  const Case cases[] = {
      {"switched on, as checked for", true, true, 0.05f, true, 0, 1},
      {"switched off, not what is checked for", true, true, 0.05f, false, 0, 0},
      {"switched off, unchecked", false, true, 0.05f, false, 0, 1},
      {"switched off, as checked for, no delay", true, false, 0.0f, false, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts in the opposite state, so that the tap is a real change and ends in the state the row
    // asks for.
    UIToggle* toggle = Make::Toggle(panel, "Toggle", "Button_Grey", "Star", !c.switchOn, nullptr);
    AddTo<SoundKitPlayUI>(toggle->gameObject(), [&](SoundKitPlayUI& s) {
      s.target = kClick;
      s.trigger = SoundKitPlayUI::Trigger::OnChange;
      s.checkChangedValue = c.checkChangedValue;
      s.changedValueBool = c.changedValueBool;
      s.eventDelay = c.eventDelay;
    });
    StepFrames(2);  // started, and hooked up at the end of its first frame
    Tap(0, 0);
    ASSERT_EQ(toggle->value(), c.switchOn);
    EXPECT_EQ(voices(), c.atOnce);
    StepFrames(1);  // 0.05 s after the change is 3 frames after it; the tap took 1
    EXPECT_EQ(voices(), c.atOnce) << "still waiting";
    // Together with the tap's frame and the one above, this makes 4 frames after the change, past
    // the 3 that the delay takes.
    StepFrames(2);
    EXPECT_EQ(voices(), c.afterDelay);
    kit().StopAll();
    engine::Object::DestroyImmediate(toggle->gameObject());
  }
}

TEST_F(WidgetSoundsTest, DelayedPlayOfADestroyedComponentDoesNothing) {
  UIToggle* toggle = Make::Toggle(panel, "Toggle", "Button_Grey", "Star", false, nullptr);
  auto* sound = AddTo<SoundKitPlayUI>(toggle->gameObject(), [](SoundKitPlayUI& s) {
    s.target = kClick;
    s.trigger = SoundKitPlayUI::Trigger::OnChange;
  });
  StepFrames(2);
  Tap(0, 0);
  // The tap has left a play waiting for its delay. The component goes before it is due, and the
  // 0.2 s that follow would be long enough for it to sound.
  engine::Object::Destroy(sound);
  StepSeconds(0.2);
  EXPECT_EQ(voices(), 0);
  Tap(0, 0);  // the toggle's change list still names it
  StepSeconds(0.2);
  EXPECT_EQ(voices(), 0);
}

TEST_F(WidgetSoundsTest, ComponentDestroyedBeforeItsFirstFrameIsNeverHookedUp) {
  UIToggle* toggle = Make::Toggle(panel, "Toggle", "Button_Grey", "Star", false, nullptr);
  auto* sound = AddTo<SoundKitPlayUI>(toggle->gameObject(), [](SoundKitPlayUI& s) {
    s.target = kClick;
    s.trigger = SoundKitPlayUI::Trigger::OnChange;
    // Without a delay, a connection made by mistake would show right after the tap, with no time
    // to step.
    s.eventDelay = 0;
  });
  engine::Object::DestroyImmediate(sound);  // before it hooked up
  // Two frames go past the point at which a living component would have connected, so the silence
  // is not just a matter of timing.
  StepFrames(2);
  Tap(0, 0);
  EXPECT_EQ(voices(), 0);
}

TEST_F(WidgetSoundsTest, CounterChangePlaysWhenItsValueIsTheOneCheckedFor) {
  struct Case {
    bool checkChangedValue;
    float value;
    bool plays;
  };
  // A checked value of 1.0 plays and 0.5 does not, with changedValueBool left at its default.
  // Unchecked, 0.5 plays as well.
  const Case cases[] = {{true, 1.0f, true}, {true, 0.5f, false}, {false, 0.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + (c.checkChangedValue ? " checked" : ""));
    // Assigned before the component is added, since the lookup compares against this pointer when
    // the component searches for its counter.
    counterObject = Make::Child(panel, "Counter");
    // A new counter also has an empty change list, which drops the callback left by the previous
    // row's destroyed component.
    counter = FakeCounter();
    AddTo<SoundKitPlayUI>(counterObject, [&](SoundKitPlayUI& s) {
      s.target = kClick;
      s.trigger = SoundKitPlayUI::Trigger::OnChange;
      s.checkChangedValue = c.checkChangedValue;
      s.eventDelay = 0;
    });
    // The component has to be connected before the change, or the list would have nothing to call.
    StepFrames(2);
    counter.Change(c.value);
    EXPECT_EQ(voices(), c.plays ? 1 : 0);
    kit().StopAll();
    engine::Object::DestroyImmediate(counterObject);
  }
}

TEST_F(WidgetSoundsTest, LifecycleTriggersOfTheWidgetSound) {
  using Trigger = SoundKitPlayUI::Trigger;
  struct Case {
    Trigger trigger;
    int onActivation, afterFirstFrame, afterDeactivation;
  };
  // OnAwake and OnEnabled sound during activation, OnStart in the first frame and OnDisabled on
  // deactivation. The voices stay, so each row rises from 0 to 1 once and keeps that count.
  const Case cases[] = {
      {Trigger::OnAwake, 1, 1, 1},
      {Trigger::OnStart, 0, 1, 1},
      {Trigger::OnEnabled, 1, 1, 1},
      {Trigger::OnDisabled, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.trigger));
    GameObject* go = Make::Child(panel, "Sound");
    AddTo<SoundKitPlayUI>(go, [&](SoundKitPlayUI& s) {
      s.target = kClick;
      s.trigger = c.trigger;
    });
    // AddTo has already reactivated the object, so the sounds of activation are in this count.
    EXPECT_EQ(voices(), c.onActivation);
    StepFrames(1);
    EXPECT_EQ(voices(), c.afterFirstFrame);
    go->SetActive(false);
    EXPECT_EQ(voices(), c.afterDeactivation);
    engine::Object::DestroyImmediate(go);
    kit().StopAll();
  }
}

TEST_F(WidgetSoundsTest, PlaySoundKitSoundsItsIdOnItsTrigger) {
  using Trigger = UIPlaySoundKit::Trigger;
  struct Case {
    Trigger trigger;
    std::function<void(WidgetSoundsTest&, GameObject&)> act;
    bool plays;
  };
  auto tap = [](WidgetSoundsTest& t, GameObject&) { t.Tap(0, 0); };
  auto hoverOnOff = [](WidgetSoundsTest& t, GameObject&) {
    t.MoveTo(0, 0);
    t.MoveTo(-340, 600);
  };
  auto deactivate = [](WidgetSoundsTest&, GameObject& go) { go.SetActive(false); };
  // Custom ignores the tap. A tap holds both a press and a release, yet each of those triggers
  // gives one voice, not two. OnEnabled sounds while AddTo reactivates the button, before act
  // runs, and the deactivation adds nothing to it.
  const Case cases[] = {
      {Trigger::OnClick, tap, true},
      {Trigger::Custom, tap, false},
      {Trigger::OnPress, tap, true},
      {Trigger::OnRelease, tap, true},
      {Trigger::OnMouseOver, hoverOnOff, true},
      {Trigger::OnMouseOut, hoverOnOff, true},
      {Trigger::OnDisabled, deactivate, true},
      {Trigger::OnEnabled, deactivate, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.trigger));
    UIButton* button = CentreButton();
    AddTo<UIPlaySoundKit>(button->gameObject(), [&](UIPlaySoundKit& p) {
      p.audioID = "SFX_Star";
      p.trigger = c.trigger;
    });
    c.act(*this, *button->gameObject());
    EXPECT_EQ(kit().IsPlaying("SFX_Star"), c.plays);
    EXPECT_EQ(voices(), c.plays ? 1 : 0);
    engine::Object::DestroyImmediate(button->gameObject());
    kit().StopAll();
  }
}

TEST_F(WidgetSoundsTest, StarSoundsPlayWhenCalledWhateverTheSwitches) {
  // As the stage-clear popup sounds each star it shows: one sound per star, started by code.
  SoundKitUtil::useSFX = false;
  std::vector<UIPlaySoundKit*> stars;
  for (int i = 0; i < 3; ++i) {
    GameObject* star = Make::Child(panel, "Star" + std::to_string(i));
    stars.push_back(AddTo<UIPlaySoundKit>(star, [&](UIPlaySoundKit& p) {
      p.audioID = "SFX_Star";
      p.trigger = UIPlaySoundKit::Trigger::Custom;
      // Delays of 0, 0.2 and 0.4 s. A voice waiting for its delay is counted too, so all three
      // show up at once below.
      p.delay = 0.2f * i;
    }));
  }
  // Play sounds although useSFX is off, so this component does not answer to that gate as
  // SoundKitUtil does.
  for (UIPlaySoundKit* star : stars) star->Play();
  EXPECT_EQ(voices(), 3) << "sounding or waiting for their delays";
  // The trigger is Custom, so a tap must not add a fourth voice.
  Tap(0, 0);
  EXPECT_EQ(voices(), 3);
}

}  // namespace
}  // namespace Korvi
