/*
 * Follows the popup that hands out hints or coins while icons fly to a counter. The balance
 * already holds the reward when the popup opens, so the counter starts below it and rises as icons
 * arrive. After the last arrival the popup closes by itself, on a delay that it reports through
 * CloseDelay().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/screens/LayoutChecks.h"
#include "tests/game/screens/stage/StageTestSupport.h"

namespace {

using Korvi::PuzzleRewardType;
using Mode = PanelHintStageReward::Mode;

class HintRewardTest : public stagetest::StageLobbyTest {
 public:
  // Hands over the reward right after opening; a popup that did not open comes back as null.
  PanelHintStageReward* Open(PuzzleRewardType type, int amount) {
    auto* popup = manager->Open<PanelHintStageReward>(Korvi::PopupType::hintStageReward);
    if (popup) popup->Set(type, amount, Mode::Bonus);
    return popup;
  }
  // The counter runs through fractions while it counts, and the cast drops them.
  static int Counter(PanelHintStageReward* popup) { return static_cast<int>(popup->hintNumActor->GetCurNumber()); }
};

// For 7 hints and a balance of 40 the counter starts at 33 and goes to 35, 37, 39 and 40. Five
// icons fly, the last one carrying 0.
TEST_F(HintRewardTest, IconsShareTheAmountAndTheCounterLandsOnTheBalance) {
  BuildStageLobby();
  struct Case {
    PuzzleRewardType type;
    int amount;
    std::vector<int> steps;  // the counter's rises, one per arriving icon
  } const cases[] = {
      {PuzzleRewardType::Hint, 1, {1}},
      {PuzzleRewardType::Hint, 7, {2, 2, 2, 1, 0}},
      {PuzzleRewardType::Coin, 25, {5, 5, 5, 5, 5}},
      {PuzzleRewardType::Coin, 0, {}},
  };
  // The expected steps are written for five icon slots.
  ASSERT_EQ(reward->rewards.size(), 5u);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount));
    const bool hint = c.type == PuzzleRewardType::Hint;
    // The opener's balance already holds the reward.
    GameData::instance().SetHint(40, true);
    GameData::instance().SetCoin(300, true);
    const int balance = hint ? 40 : 300;
    PanelHintStageReward* popup = Open(c.type, c.amount);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->lblRewardCount->text(), "+" + std::to_string(c.amount));
    EXPECT_EQ(Counter(popup), balance - c.amount) << "counts up to the balance, not past it";
    EXPECT_EQ(popup->rewardHint->activeSelf(), hint);
    EXPECT_EQ(popup->rewardCoin->activeSelf(), !hint);

    // Every frame: which icons fly, and each rise of the counter once its count settles.
    std::vector<int> rises;
    int settled = Counter(popup);
    int flown = 0;
    // The loop runs half a second past the expected close, so a popup that stays open ends the
    // loop and fails below.
    const double closeAt = popup->CloseDelay() + 0.2;  // opening included
    for (double t = 0; t < closeAt + 0.5 && IsOpen(Korvi::PopupType::hintStageReward); t += kFrame) {
      StepFrames(1);
      int active = 0;
      for (auto& r : popup->rewards) {
        if (!r.root->activeSelf()) continue;
        ++active;
        EXPECT_EQ(r.hint->activeSelf(), hint);
        EXPECT_EQ(r.coin->activeSelf(), !hint);
      }
      // Keeps the highest count seen in one frame, so the icons have to be in the air together at
      // some point.
      flown = std::max(flown, active);
      // The target jumps once per arrival, while the shown number passes through the values
      // between and would look like many small rises.
      const float target = popup->hintNumActor->GetTargetNumber();
      if (static_cast<int>(target) != settled) {
        rises.push_back(static_cast<int>(target) - settled);
        settled = static_cast<int>(target);
      }
    }
    EXPECT_FALSE(IsOpen(Korvi::PopupType::hintStageReward)) << "closes by itself";
    EXPECT_EQ(flown, static_cast<int>(c.steps.size()));
    // An icon that carries 0 flies but does not move the target, so it is left out here, though it
    // still counts in `flown`.
    std::vector<int> expected;
    for (int s : c.steps)
      if (s > 0) expected.push_back(s);
    EXPECT_EQ(rises, expected);
    EXPECT_EQ(Counter(popup), balance);
    StepSeconds(0.3);
  }
}

TEST_F(HintRewardTest, TheAmountAndTheBonusAreDarkInkOnThePaper) {
  BuildStageLobby();
  PanelHintStageReward* popup = Open(PuzzleRewardType::Coin, 20);
  ASSERT_NE(popup, nullptr);
  StepSeconds(0.4);
  const engine::Transform* bonus = popup->modes.front()->transform()->Find("lblBonus");
  ASSERT_NE(bonus, nullptr);
  // A hidden label would leave its box without ink and blur the reason for a failure.
  ASSERT_TRUE(bonus->gameObject()->activeInHierarchy());
  layoutcheck::SaveFrame("hint_stage_reward");
  EXPECT_GT(layoutcheck::DarkPixels(layoutcheck::ScreenBox(popup->lblRewardCount.get())), 20) << "+20";
  EXPECT_GT(layoutcheck::DarkPixels(layoutcheck::ScreenBox(bonus->gameObject()->GetComponent<engine::ui::UILabel>())),
            20)
      << "Bonus!";
  EXPECT_GT(layoutcheck::DarkPixels(layoutcheck::ScreenBox(popup->hintNumActor->lblNumber.get())), 20) << "the counter";
}

// An amount of 0 still shows the popup for its minimum time, and the back key must not shorten it.
TEST_F(HintRewardTest, ClosesItselfAfterTheLastArrivalAndNeverByTheBackKey) {
  BuildStageLobby();
  GameData::instance().SetHint(3, true);
  PanelHintStageReward* popup = Open(PuzzleRewardType::Hint, 0);
  const float closeDelay = popup->CloseDelay();
  EXPECT_FLOAT_EQ(closeDelay, popup->rewards.front().GetTweenEndingTime() + 0.3f) << "no icon flies for 0";
  StepSeconds(0.3);  // open
  PressBack();
  // Now 0.1 seconds past the delay counted from opening, and still open because the delay starts
  // after the opening tween. The next 0.4 seconds take it past the close.
  StepSeconds(closeDelay - 0.2);
  EXPECT_TRUE(IsOpen(Korvi::PopupType::hintStageReward));
  EXPECT_EQ(Counter(popup), 3);
  StepSeconds(0.4);
  EXPECT_FALSE(IsOpen(Korvi::PopupType::hintStageReward));
}

}  // namespace
