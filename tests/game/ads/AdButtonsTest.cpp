/*
 * Checks which reward kind an ad button offers, how its look follows the network state, and when
 * the in-game offer comes up during a stage. Chance is scripted: a test queues integers in
 * `random`, the code under test takes them in order, and the bounds of each request are noted. The
 * network state is a forced flag. The timing tests build the lobby and load the tables before
 * installing the script, then drive the button through events on the global bus.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/math/RandomSource.h"
#include "framework/core/EventBus.h"
#include "game/ads/AdButton.h"
#include "game/ads/InGameRewardAdButton.h"
#include "game/ads/RewardAdButton.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/widgets/Make.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "services/ads/AdsManager.h"
#include "shell/run/GlobalData.h"
#include "tests/game/GameTestSupport.h"

using Korvi::GameEventType;
using Korvi::PuzzleRewardType;

namespace {

class AdButtonsTest : public gametest::LobbyTest {
 public:
  void SetUp() override {
    LobbyTest::SetUp();
    engine::net::Reachability::SetOverride(true);
  }
  // After the lobby's own draws, every draw comes from `random`.
  void Script() { Korvi::GlobalRandom::SetSource(random); }
  // The workers are joined while the base fixture still stands. The random source and the forced
  // network state are global, so the next test would inherit them if they were not put back.
  void TearDown() override {
    engine::AdNetwork::Instance().JoinWorkers();
    Korvi::GlobalRandom::SetSource(nullptr);
    engine::net::Reachability::SetOverride(std::nullopt);
    LobbyTest::TearDown();
  }
  // `ints` holds the numbers still to be handed out, and `rangeCalls` the bounds asked for: the
  // lower one included, the upper one not.
  std::shared_ptr<Korvi::ScriptedRandomSource> random = std::make_shared<Korvi::ScriptedRandomSource>();

  static int FirstPuzzleOf(int level) {
    return TablePuzzle::instance()->GetStartPuzzleID(TableLevelPack::instance()->GetLevelPack(level));
  }
  static bool Active(const engine::Object* o) {
    auto* c = dynamic_cast<const engine::Component*>(o);
    return c ? c->gameObject()->activeSelf() : static_cast<const engine::GameObject*>(o)->activeSelf();
  }
};

TEST_F(AdButtonsTest, ARandomKindIsAHintForDrawsBelowThirtyOfAHundred) {
  struct Case {
    PuzzleRewardType set;
    int draw;
    PuzzleRewardType offered;
  } const cases[] = {
      {PuzzleRewardType::Random, 0, PuzzleRewardType::Hint},  {PuzzleRewardType::Random, 29, PuzzleRewardType::Hint},
      {PuzzleRewardType::Random, 30, PuzzleRewardType::Coin}, {PuzzleRewardType::Random, 99, PuzzleRewardType::Coin},
      {PuzzleRewardType::Hint, 99, PuzzleRewardType::Hint},   {PuzzleRewardType::Coin, 0, PuzzleRewardType::Coin},
  };
  Script();
  auto* button = engine::GameObject::Create("Reward")->AddComponent<RewardAdButton>();
  for (const Case& c : cases) {
    // Assigned, not appended: a fixed kind takes no draw, so its number would otherwise stay
    // queued for the following case.
    random->ints = {c.draw};
    random->rangeCalls.clear();
    button->rewardSetType = c.set;
    EXPECT_EQ(button->GetRewardType(), c.offered) << "draw " << c.draw;
    if (c.set == PuzzleRewardType::Random) {
      ASSERT_EQ(random->rangeCalls.size(), 1u);
      EXPECT_EQ(random->rangeCalls[0], std::make_pair(0, 100));
    } else {
      EXPECT_TRUE(random->rangeCalls.empty()) << "a fixed kind draws nothing";
    }
  }
}

TEST_F(AdButtonsTest, ButtonsShowTheirUnavailableLookWithinHalfASecondOfGoingOffline) {
  Script();
  engine::GameObject* root = engine::GameObject::Create("Buttons");
  auto* ad = root->AddComponent<AdButton>();
  ad->on = engine::GameObject::Create("on", root->transform());
  ad->off = engine::GameObject::Create("off", root->transform());
  auto* reward = InGameRewardAdButton::Create(root->transform())->items[0].btn.get();
  // Activated by hand, so that the look can be tested without waiting for an offer.
  reward->gameObject()->SetActive(true);
  random->ints = {99};  // coins
  reward->SetRewardType(PuzzleRewardType::Random);
  StepFrames(2);
  EXPECT_TRUE(ad->on->activeSelf());
  EXPECT_TRUE(reward->onButtonCoin->gameObject()->activeSelf());
  EXPECT_FALSE(reward->onButtonHint->gameObject()->activeSelf()) << "only the offered kind shows";
  EXPECT_FALSE(reward->offButtonHint->activeSelf());

  engine::net::Reachability::SetOverride(false);
  StepSeconds(0.5);
  EXPECT_FALSE(ad->on->activeSelf());
  EXPECT_TRUE(ad->off->activeSelf());
  EXPECT_FALSE(reward->onButtonCoin->gameObject()->activeSelf());
  EXPECT_TRUE(reward->offButtonCoin->activeSelf());

  engine::net::Reachability::SetOverride(true);
  StepSeconds(0.5);
  EXPECT_TRUE(ad->on->activeSelf());
  EXPECT_TRUE(reward->onButtonCoin->gameObject()->activeSelf());
}

// Each step: an event (or none), then seconds of play; then whether an item is up.
struct Step {
  int puzzle;  // 0: the level's first puzzle, 1: a later one, -1: a clear, -2: nothing
  // For a puzzle that counts, the first number is the delay in seconds, and four more are taken
  // when the item comes up. {10, 1, 50, 1, 2} thus waits 10 s, while {4}, cancelled before its
  // show, lists the delay alone.
  std::vector<int> draws;
  double seconds;
  bool shown;
};

TEST_F(AdButtonsTest, TheInGameButtonComesAfterItsDelayUnlessAClearOrTheNextPuzzleCancelsIt) {
  BuildLobby();
  LoadTables();
  Script();
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } const cases[] = {
      {"level 1's first puzzle is not counted", {{0, {}, 11, false}}},
      {"a later puzzle: shown after a delay of 0", {{1, {0, 0, 10, 0, 0}, 0.05, true}}},
      {"a delay of 10 s: not at 9.9 s, shown at 10", {{1, {10, 1, 50, 1, 2}, 9.9, false}, {-2, {}, 0.2, true}}},
      {"a clear before the delay cancels the show", {{1, {4}, 2, false}, {-1, {}, 9, false}}},
      {"the next puzzle hides the item and draws a new delay",
       {{1, {0, 0, 10, 0, 0}, 0.05, true}, {1, {5}, 4.9, false}, {-2, {0, 10, 0, 0}, 0.2, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* button = InGameRewardAdButton::Create(engine::GameObject::Create("Game")->transform());
    for (const Step& step : c.steps) {
      // Appended, because a show may take its numbers in a later step than its delay: in the last
      // case 5 is drawn with the puzzle, and the other four are queued 4.9 s later, just before
      // the item comes up.
      random->ints.insert(random->ints.end(), step.draws.begin(), step.draws.end());
      if (step.puzzle >= 0) {
        GlobalData::CurLevelID = 1;
        GlobalData::CurPuzzleID = FirstPuzzleOf(1) + step.puzzle;
        Korvi::EventBus::Dispatch(GameEventType::CreatePuzzle);
      } else if (step.puzzle == -1) {
        Korvi::EventBus::Dispatch(GameEventType::ClearLevel);
      }
      StepSeconds(step.seconds);
      EXPECT_EQ(button->Showing(), step.shown);
    }
    // A button left alive would still hear the next case's events and take its numbers.
    engine::Object::DestroyImmediate(button->gameObject());
  }
  // A number left over would mean a delay or a show that never made its draw.
  EXPECT_TRUE(random->ints.empty());
}

TEST_F(AdButtonsTest, TheDelayIsDrawnFromTheTemplateMinimumToTenSecondsBothIncluded) {
  BuildLobby();
  LoadTables();
  Script();
  auto* button = InGameRewardAdButton::Create(engine::GameObject::Create("Game")->transform());
  button->SHOW_TIMING_MIN = 3;
  GlobalData::CurLevelID = 1;
  GlobalData::CurPuzzleID = FirstPuzzleOf(1) + 2;
  // One number is enough: no time is stepped afterwards, so the item does not come up and ask for
  // more.
  random->ints = {3};
  Korvi::EventBus::Dispatch(GameEventType::CreatePuzzle);
  ASSERT_FALSE(random->rangeCalls.empty());
  // The upper bound is left out of the draw, so 11 is passed to make 10 possible: the delay is one
  // of 3 to 10.
  EXPECT_EQ(random->rangeCalls.back(), std::make_pair(3, 11));
  EXPECT_EQ(button->stagePlayCount, 1);
}

}  // namespace
