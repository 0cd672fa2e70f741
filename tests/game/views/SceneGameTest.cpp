/*
 * Drives the game view through scene changes, popups, tutorial events and app pauses, and reads
 * the results from static state, dispatched events and recorded lines. Each test reaches the view
 * through EnterGame, which takes the lobby fixture from building to an entered game. Effects that
 * settle over time are checked after stepped frames or a second, while those due at once are
 * checked directly after the dispatch.
 */
#include "game/views/SceneGame.h"

#include <gtest/gtest.h>

#include "framework/core/EventBus.h"
#include "game/play/TouchChecker.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Subscription.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Korvi::GameEventType;
using Korvi::PopupType;
using Korvi::SceneType;

class SceneGameTest : public gametest::LobbyTest {
 protected:
  // A failed ASSERT_TRUE here returns from this helper only, so the calling test goes on and
  // reports its own failures too.
  void EnterGame() {
    BuildLobby();
    LoadTables();
    manager->ChangeTo(SceneType::Game);
    StepSeconds(1);
    ASSERT_TRUE(game->enter);
  }
};

TEST_F(SceneGameTest, TouchesFollowThePopupStackUnlessATutorialRuns) {
  EnterGame();
  EXPECT_TRUE(TouchChecker::turnOn);
  manager->OpenPopup(PopupType::exitGame);
  StepFrames(1);
  EXPECT_FALSE(TouchChecker::turnOn);
  manager->ClosePopupWithoutTween(PopupType::exitGame);
  StepFrames(1);
  EXPECT_TRUE(TouchChecker::turnOn) << "back on the first frame after the last popup closed";

  // The event has to act inside Dispatch itself, since no frame is stepped before the next check.
  Korvi::EventBus::Dispatch(GameEventType::Tutorial_Start);
  EXPECT_FALSE(TouchChecker::turnOn) << "at once, with no popup open";
  StepFrames(2);
  EXPECT_FALSE(TouchChecker::turnOn);
  Korvi::EventBus::Dispatch(GameEventType::Tutorial_End);
  StepFrames(1);
  EXPECT_TRUE(TouchChecker::turnOn);
}

TEST_F(SceneGameTest, EnteringKeepsTheScreenAwakeAndAnnouncesTheGame) {
  EnterGame();
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
  EXPECT_TRUE(Has("controller Enter"));
  PressBack();
  EXPECT_TRUE(Has("pause")) << "the announcement moved the back key to the game";
  manager->ChangeTo(SceneType::SelectLevel);
  StepSeconds(1);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::SystemSetting);
}

TEST_F(SceneGameTest, LeavingClearsBlocksAndCoinsBeforeTheNextViewAndEndsATutorial) {
  EnterGame();
  Korvi::EventBus::Dispatch(GameEventType::Tutorial_Start);
  // Drops the lines recorded while entering, so that the exact comparison below holds the leaving
  // sequence alone.
  lines.clear();
  manager->ChangeTo(SceneType::SelectLevel);
  StepSeconds(1);
  EXPECT_EQ(lines, (std::vector<std::string>{"controller Exit", "blocks cleared", "coins cleared", "Exit Game",
                                             "Hide Game", "Show SelectLevel", "Enter SelectLevel"}));
  EXPECT_FALSE(game->enter);
  manager->ChangeTo(SceneType::Game);
  StepSeconds(1);
  EXPECT_TRUE(TouchChecker::turnOn) << "a tutorial left midway does not keep later stages from taking touches";
}

TEST_F(SceneGameTest, ResumingTheAppAnnouncesItOnlyWhileEntered) {
  int resumes = 0;
  struct Counter {
    int* n;
    void On(GameEventType type) {
      if (type == GameEventType::ApplicationResume) ++*n;
    }
  } counter{&resumes};
  engine::Subscription heard = Korvi::EventBus::Subscribe(&counter, &Counter::On);
  EnterGame();
  game->OnApplicationPause(true);
  game->OnApplicationPause(false);
  EXPECT_EQ(resumes, 1);
  // With the game left, the same call that raised the count to 1 must leave it there.
  manager->ChangeTo(SceneType::title);
  StepSeconds(1);
  game->OnApplicationPause(false);
  EXPECT_EQ(resumes, 1);
  Korvi::EventBus::Unsubscribe(&counter, &Counter::On);
}

}  // namespace
