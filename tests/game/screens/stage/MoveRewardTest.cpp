/*
 * Checks the popup that hands out moves as a reward: how a percentage becomes a whole number of
 * moves, which values the draw can give, and how the label spins until the draw is sent. The tests
 * replace MathUtil's millisecond clock where they need it and read the outcome from the event bus,
 * collected in a list. While the spin runs that list stays empty; after a skip or the scheduled
 * end it holds exactly one value, which the label must also show.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/math/MathUtil.h"
#include "framework/core/EventBus.h"
#include "platform/engine/Subscription.h"
#include "tests/game/screens/stage/StageTestSupport.h"

namespace {

using Korvi::GameEventType;

class MoveRewardTest : public stagetest::StageLobbyTest {
 public:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  void SetUp() override {
    StageLobbyTest::SetUp();
    // The subscription covers the whole GameEventType, so the handler filters first: only
    // MoveReward's value is read as an int.
    subscriptions.push_back(Korvi::EventBus::Subscribe<GameEventType>(
        Korvi::Callback<GameEventType, const Korvi::Value&>::Anonymous([this](GameEventType t, const Korvi::Value& v) {
          if (t == GameEventType::MoveReward) sent.push_back(v.Get<int>());
        })));
  }
  void TearDown() override {
    // The clock is set by a static call and would outlive the fixture, so a lambda left by a test
    // is taken out before the next one runs.
    Korvi::MathUtil::SetMillisecondClock(nullptr);
    StageLobbyTest::TearDown();
  }
  PanelMoveReward* Open(int moves) {
    auto* popup = manager->Open<PanelMoveReward>(Korvi::PopupType::moveReward);
    if (popup) popup->Set(moves);
    return popup;
  }
  std::vector<int> sent;
};

TEST_F(MoveRewardTest, TheShareOfMovesRoundsHalfToEvenAndIsAtLeastOne) {
  struct Case {
    int moves;
    float rate;
    int share;
  } const cases[] = {
      {7, 50, 4},  // 3.5 goes to 4
      {7, 10, 1},  // 0.7
      {7, 30, 2},  // 2.1
      {5, 50, 2},  // 2.5 goes to the even 2
      {5, 10, 1}, {5, 20, 1}, {0, 50, 1}, {1, 50, 1}, {20, 40, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.moves) + "@" + std::to_string(c.rate));
    // Rounding comes first, the floor of one after it: 5 at 10% is 0.5, which goes to the even 0
    // and is then lifted to 1.
    EXPECT_EQ(PanelMoveReward::CalcMoveCount(c.moves, c.rate), c.share);
  }
}

TEST_F(MoveRewardTest, EveryDrawIsOneOfTheRatesAndNeverAboveHalf) {
  BuildStageLobby();
  for (int moves : {0, 5, 7, 30}) {
    std::set<int> allowed;
    // For 7 moves the shares are 1, 1 (1.4), 2 (2.1), 3 (2.8) and 4 (3.5), so the allowed set is 1
    // to 4.
    for (float rate : {10.0f, 20.0f, 30.0f, 40.0f, 50.0f})
      allowed.insert(std::min(PanelMoveReward::CalcMoveCount(moves, rate), PanelMoveReward::CalcMoveCount(moves, 50)));
    std::set<int> drawn;
    for (int ms = 0; ms < 1000; ms += 7) {
      // One fixed time per draw: 0 to 994 in steps of 7 gives 143 draws for each move count
      // without waiting.
      Korvi::MathUtil::SetMillisecondClock([ms] { return ms; });
      // The popup is not opened here, so the cap that opening with a move count leaves in this
      // field is put there by hand before drawing.
      moveReward->maxRewardMoveCount = PanelMoveReward::CalcMoveCount(moves, moveReward->MAX_REWARD_RATE);
      drawn.insert(moveReward->GetRewardMoveCount(moves));
    }
    SCOPED_TRACE(moves);
    for (int d : drawn) EXPECT_TRUE(allowed.count(d)) << d;
    EXPECT_EQ(*drawn.rbegin(), *allowed.rbegin()) << "the largest share is drawn too";
  }
}

TEST_F(MoveRewardTest, TheSpinRunsUntilSkippedThenSendsTheDrawOnceAndMayClose) {
  BuildStageLobby();
  Korvi::MathUtil::SetMillisecondClock([] { return 500; });
  PanelMoveReward* popup = Open(7);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->maxRewardMoveCount, 4);
  std::set<std::string> shown;
  for (int i = 0; i < 40; ++i) {
    StepFrames(1);
    shown.insert(popup->lblRewardMoveCount->text());
  }
  EXPECT_EQ(shown, (std::set<std::string>{"0", "-1", "-2", "-3", "-4"})) << "0 to the maximum, round and round";
  PressBack();
  EXPECT_TRUE(IsOpen(popup->popupType)) << "the back key waits for the draw";
  EXPECT_TRUE(sent.empty());

  Tap(popup->btnSkip.get());
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(popup->lblRewardMoveCount->text(), "-" + std::to_string(sent[0]));
  EXPECT_FALSE(popup->btnSkip->gameObject()->activeSelf());
  EXPECT_TRUE(popup->widClaim->activeSelf());
  StepSeconds(popup->ACT_DURATION + 0.5);
  EXPECT_EQ(sent.size(), 1u) << "the scheduled end was cancelled";
  EXPECT_EQ(popup->lblRewardMoveCount->text(), "-" + std::to_string(sent[0])) << "the spin stopped";
  PressBack();
  StepSeconds(0.5);
  EXPECT_FALSE(IsOpen(popup->popupType));
}

TEST_F(MoveRewardTest, WithoutASkipTheSpinEndsByItselfAndZeroMovesAlternateZeroAndMinusOne) {
  BuildStageLobby();
  // The share of zero moves is lifted to 1, so the draw can only be 1 and its exact value can be
  // expected without a fixed clock.
  PanelMoveReward* popup = Open(0);
  std::set<std::string> shown;
  for (int i = 0; i < 30; ++i) {
    StepFrames(1);
    shown.insert(popup->lblRewardMoveCount->text());
  }
  EXPECT_EQ(shown, (std::set<std::string>{"0", "-1"}));
  StepSeconds(popup->ACT_DURATION);
  EXPECT_EQ(sent, std::vector<int>{1});
  EXPECT_EQ(popup->lblRewardMoveCount->text(), "-1");
  Tap(popup->btnClose.get());
  StepSeconds(0.5);
  EXPECT_FALSE(IsOpen(popup->popupType));
}

}  // namespace
