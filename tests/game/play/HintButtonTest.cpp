/*
 * Drives the hint button alone, without a game manager, through its states Normal, Using and
 * Pause. The fixture writes the button's two callbacks and its click events into one journal, so
 * the tests see what happened and in which order. Taps go to whichever state button is shown,
 * while the pulse is switched by events on the bus. The other tests cover late wiring of the state
 * buttons and the label with the hint balance.
 */
#include "game/play/HintButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/EventBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIToolkit.h"
#include "platform/widgets/UITweener.h"
#include "shell/data/GameData.h"
#include "tests/support/EngineFixture.h"

using Korvi::EventBus;
using Korvi::GameEventType;
using State = HintButton::State;

namespace {

class HintButtonTest : public EngineTest {
 protected:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  void SetUp() override {
    EngineTest::SetUp();
    engine::ui::UIToolkit::Install(true);
    engine::GameObject* root = engine::ui::UIRoot::CreateWithCamera(5);
    button = HintButton::Create(root->transform());
    // The callbacks just leave a word in the journal, so an entry without the "click" prefix came
    // from the button calling its owner.
    button->Init([this] { journal.push_back("use"); }, [this] { journal.push_back("pause"); });
    subscriptions.push_back(EventBus::Subscribe<GameEventType>(this, &HintButtonTest::Heard));
  }

  void Heard(GameEventType type, const Korvi::Value& param) {
    if (type == GameEventType::ClickIngameButton) journal.push_back("click " + param.ToString());
  }
  /// Taps the state button now shown.
  void Tap() { button->states[static_cast<int>(button->state())]->OnClick(); }
  // Gives one flag for each state button, in the order of the State enum, where Normal comes
  // first.
  std::vector<bool> Shown() const {
    std::vector<bool> out;
    for (auto& s : button->states) out.push_back(s->gameObject()->activeSelf());
    return out;
  }

  HintButton* button = nullptr;
  std::vector<std::string> journal;
};

TEST_F(HintButtonTest, PauseAndResumeFollowEachOtherWithoutThePopupAndANewStageIsNormalAgain) {
  button->Set();
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));

  // Without a game manager the popup cannot open: only the analytics event, still Normal.
  Tap();
  EXPECT_EQ(journal, std::vector<std::string>{"click Hint"});
  EXPECT_EQ(button->state(), State::Normal);

  // The first stage of the first level starts in Using without the popup.
  journal.clear();
  // Goes to Using and calls the use callback, but sends no click event, because nobody tapped.
  button->UseHint();
  // The order inside a step matters: pausing calls the callback before the click event, while
  // resuming sends the event first.
  struct Step {
    State after;
    std::vector<std::string> journal;
  } const steps[] = {
      {State::Pause, {"pause", "click PauseHint"}},
      {State::Using, {"click ResumeHint", "use"}},
      {State::Pause, {"pause", "click PauseHint"}},
  };
  EXPECT_EQ(journal, std::vector<std::string>{"use"});
  for (const Step& step : steps) {
    journal.clear();
    Tap();
    EXPECT_EQ(button->state(), step.after);
    EXPECT_EQ(journal, step.journal);
    // Exactly one state button may be visible, the one of the new state.
    std::vector<bool> shown(3, false);
    shown[static_cast<int>(step.after)] = true;
    EXPECT_EQ(Shown(), shown);
  }
  // The last step ended in Pause, so this shows that Set goes back to Normal from there.
  button->Set();
  EXPECT_EQ(button->state(), State::Normal);
}

TEST_F(HintButtonTest, StateButtonsSetAfterTheButtonWokeAnswerOnceInitialised) {
  // A layout that adds the component first and its state buttons after.
  engine::GameObject* go = engine::GameObject::Create("Hud");
  // The component wakes here, while its states are still empty, so the clicks cannot be wired on
  // waking and Init has to do it.
  auto* late = go->AddComponent<HintButton>();
  for (int i = 0; i < 3; i++)
    late->states[i] = engine::GameObject::Create("State", go->transform())->AddComponent<engine::ui::UIButton>();
  late->Init([] {}, [this] { journal.push_back("late pause"); });
  late->UseHint();
  late->states[static_cast<int>(State::Using)]->OnClick();
  EXPECT_EQ(late->state(), State::Pause);
  // One entry of each kind shows that the handler was attached once; a second one would pause and
  // report twice. The use callback is empty and leaves no trace.
  EXPECT_EQ(journal, (std::vector<std::string>{"late pause", "click PauseHint"}));
}

TEST_F(HintButtonTest, CountShowsTheHintBalance) {
  for (int hints : {0, 7, 120}) {
    GameData::instance().SetHint(hints, true);
    // The label is refreshed by Set, so it is called after each change of the balance. Zero is
    // shown as a number too.
    button->Set();
    EXPECT_EQ(button->lblHintNum->text(), std::to_string(hints));
  }
}

TEST_F(HintButtonTest, PulseStartsPastTheMinimumWithoutRestartingAndStopsAtTheClearOrTheNextStage) {
  engine::ui::UITweener* pulse = button->tweener.get();
  EXPECT_FALSE(pulse->enabled()) << "no pulse before the minimum is passed";
  EventBus::Dispatch(GameEventType::OverBestMoves);
  EXPECT_TRUE(pulse->enabled());
  // Lets the pulse get well away from its start, so that a restart, which would put the factor
  // back, shows up in the comparison below.
  StepSeconds(0.2);
  const float factor = pulse->tweenFactor();
  EXPECT_GT(factor, 0.1f);
  EventBus::Dispatch(GameEventType::OverBestMoves);
  EXPECT_FLOAT_EQ(pulse->tweenFactor(), factor) << "a later move above the minimum does not restart it";

  // The plus signs turn both lambdas into plain function pointers of one type, which a braced list
  // needs before it can be looped over.
  for (auto stop :
       {+[](HintButton*) { EventBus::Dispatch(GameEventType::ClearLevel); }, +[](HintButton* b) { b->Set(); }}) {
    EventBus::Dispatch(GameEventType::OverBestMoves);
    StepSeconds(0.2);
    // Makes sure the pulse has really changed the scale; otherwise the checks after the stop would
    // pass without proving anything.
    EXPECT_NE(button->transform()->localScale().x, 1.0f);
    stop(button);
    EXPECT_FALSE(pulse->enabled());
    EXPECT_EQ(button->transform()->localScale(), (engine::Vector3{1, 1, 1}));
    // More time passes to show that the scale stays at 1 and no tween is still writing to it.
    StepSeconds(0.2);
    EXPECT_EQ(button->transform()->localScale(), (engine::Vector3{1, 1, 1}));
  }
}

}  // namespace
