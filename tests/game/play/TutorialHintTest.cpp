/*
 * Checks the hint tutorial overlay inside a running game scene: the fixture builds the lobby,
 * changes to the game scene and creates the overlay under that scene's UI root. Showing and
 * closing the overlay send events, which the fixture records by name so that a test can compare
 * both their order and their number. Frames are stepped between an action and its expected
 * effects, except where an effect has to be there as soon as the call returns.
 */
#include "game/play/TutorialHint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/EventBus.h"
#include "game/art/TutorialTemplates.h"
#include "game/play/TouchChecker.h"
#include "platform/engine/Subscription.h"
#include "platform/widgets/UIButton.h"
#include "shell/storage/UserStorage.h"
#include "tests/game/GameTestSupport.h"

using Korvi::EventBus;
using Korvi::GameEventType;

namespace {

class TutorialHintTest : public gametest::LobbyTest {
 protected:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  void SetUp() override {
    LobbyTest::SetUp();
    BuildLobby();
    manager->ChangeTo(Korvi::SceneType::Game);
    StepSeconds(1);
    tutorial = TutorialTemplates::CreateTutorialHint(game->uiRoot->transform());
    tutorial->Init();
    subscriptions.push_back(EventBus::Subscribe<GameEventType>(this, &TutorialHintTest::Heard));
  }
  void Heard(GameEventType type) {
    // The subscription delivers other event types as well; keeping them would break the exact
    // comparisons of the list.
    if (type == GameEventType::Tutorial_Start || type == GameEventType::Tutorial_End)
      events.emplace_back(Korvi::ToString(type));
  }
  bool Up() const { return tutorial->gameObject()->activeSelf(); }

  TutorialHint* tutorial = nullptr;
  std::vector<std::string> events;
};

TEST_F(TutorialHintTest, WhileTheOverlayIsUpTheBlocksTakeNoTouchAndClosingItEndsTheTutorialOnce) {
  EXPECT_FALSE(Up()) << "hidden after Init";
  StepFrames(2);
  EXPECT_TRUE(TouchChecker::turnOn);

  tutorial->Show();
  StepFrames(3);
  EXPECT_TRUE(Up());
  EXPECT_EQ(events, std::vector<std::string>{"Tutorial_Start"});
  EXPECT_FALSE(TouchChecker::turnOn) << "the game view keeps the blocks still";

  tutorial->btnClose->OnClick();
  StepFrames(3);
  EXPECT_FALSE(Up());
  // Comparing the whole list also shows that neither event was sent twice.
  EXPECT_EQ(events, (std::vector<std::string>{"Tutorial_Start", "Tutorial_End"}));
  EXPECT_TRUE(TouchChecker::turnOn) << "the blocks move again";
}

TEST_F(TutorialHintTest, ShowingSetsTheFlagAtOnceSoThatItHoldsForTheNextRunEvenUnclosed) {
  EXPECT_FALSE(UserStorage::HintTutorial());
  tutorial->Show();
  EXPECT_TRUE(UserStorage::HintTutorial()) << "set when shown, not when closed";
  EXPECT_FALSE(UserStorage::CoinTutorial()) << "the coin tutorial's flag is its own";
  StepFrames(1);  // the preference store flushes at the end of the frame
  RestartEngine();
  EXPECT_TRUE(UserStorage::HintTutorial());
}

}  // namespace
