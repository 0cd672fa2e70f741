/*
 * Presses the back key in a lobby built by the fixture and checks the single reaction that each
 * press causes. The parameterised suite sets a view straight on the control and puts a chosen
 * popup, block or cover on top, then reduces whatever changed to a short word. The other suite
 * goes through scene changes instead, and steps a second after each one so that the scene has
 * settled before the next press. Both suites build the lobby and load the tables before they touch
 * the manager.
 */
#include "game/manager/BackButtonControl.h"

#include <gtest/gtest.h>

#include "tests/game/GameTestSupport.h"

namespace {

using Korvi::PopupType;
using Korvi::SceneType;

enum class Top { none, closable, notClosable, clear, block, cover };

struct Case {
  SceneType view;
  Top top;
  // What one press does: a popup opened, the top popup closed, the pause or the clear popup's answer, or nothing.
  const char* expected;
};

class BackButtonControlTest : public gametest::LobbyTest, public ::testing::WithParamInterface<Case> {};

// The first match wins, and a view switch is recognised by its open transition popup. `before`
// holds the lines from ahead of the press, so an earlier "pause" is not counted again. An empty
// result means none of the three happened, and the caller then compares the top popups.
std::string Outcome(gametest::LobbyTest& t, const std::vector<std::string>& before) {
  if (t.manager->GetOpeningPopup(PopupType::transition)) return "switch";
  if (t.Has("pause") && std::find(before.begin(), before.end(), "pause") == before.end()) return "pause";
  if (t.Has("clear answers the back key")) return "clear answers";
  return "";
}

TEST_P(BackButtonControlTest, OnePressActsByViewAndTopPopup) {
  const Case c = GetParam();
  BuildLobby();
  LoadTables();
  // Sets the view without changing the scene, so view and top popup can be combined freely.
  manager->backButtonControl->Init(c.view);
  switch (c.top) {
    case Top::none:
      break;
    case Top::closable:
      manager->OpenPopup(PopupType::exitGame);
      break;
    case Top::notClosable:
      manager->OpenPopup(PopupType::vask_Error);
      break;
    case Top::clear:
      manager->OpenPopup(PopupType::clear);
      break;
    case Top::block:
      manager->OpenBlock();
      break;
    case Top::cover:
      manager->OpenLoading();
      break;
  }
  // Both snapshots come after the popup is opened and before the press; taken earlier, the set-up
  // itself would count as an outcome.
  const PopupType topBefore = manager->GetTopPopupType();
  const auto before = lines;
  PressBack();

  std::string got = Outcome(*this, before);
  if (got.empty()) {
    const PopupType topAfter = manager->GetTopPopupType();
    // A popup that stays on top, such as vask_Error, matches neither branch, so `got` stays empty
    // as its case expects.
    if (topBefore == PopupType::none && topAfter == PopupType::exitGame)
      got = "exit popup";
    else if (topBefore != PopupType::none && topAfter == PopupType::none)
      got = "closed";
  }
  EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    ByViewAndTop, BackButtonControlTest,
    ::testing::Values(Case{SceneType::title, Top::none, "exit popup"},
                      Case{SceneType::SelectLevel, Top::none, "switch"},
                      Case{SceneType::SelectStage, Top::none, "switch"}, Case{SceneType::Game, Top::none, "pause"},
                      Case{SceneType::none, Top::none, ""}, Case{SceneType::title, Top::closable, "closed"},
                      Case{SceneType::Game, Top::closable, "closed"},
                      Case{SceneType::SelectLevel, Top::notClosable, ""},
                      Case{SceneType::Game, Top::clear, "clear answers"}, Case{SceneType::title, Top::block, ""},
                      Case{SceneType::Game, Top::block, ""}, Case{SceneType::SelectStage, Top::cover, ""},
                      Case{SceneType::Game, Top::cover, ""}));

class BackKeyAcrossSwitchesTest : public gametest::LobbyTest {};

TEST_F(BackKeyAcrossSwitchesTest, TheSwitchTargetsOfTheLevelAndStageListsAreTheirParents) {
  BuildLobby();
  LoadTables();
  manager->ChangeTo(SceneType::SelectStage);
  StepSeconds(1);
  ASSERT_EQ(changer->curScene.get(), stage);
  PressBack();
  StepSeconds(1);
  EXPECT_EQ(changer->curScene.get(), level);
  PressBack();
  StepSeconds(1);
  EXPECT_EQ(changer->curScene.get(), title);
}

TEST_F(BackKeyAcrossSwitchesTest, BeforeTheTitleAnnouncesItselfBackOnlyClosesAClosablePopup) {
  BuildLobby();
  LoadTables();
  manager->ChangeTo(SceneType::Game);
  StepSeconds(1);
  manager->ChangeTo(SceneType::title);  // the title announces itself only once signed in
  StepSeconds(1);
  ASSERT_EQ(changer->curScene.get(), title);
  // Drops the lines of the game scene, so that a "pause" found below comes from this press.
  lines.clear();
  PressBack();
  EXPECT_FALSE(Has("pause")) << "no pause popup over the title";
  EXPECT_EQ(manager->GetTopPopupType(), PopupType::none);
  manager->OpenPopup(PopupType::exitGame);
  PressBack();
  EXPECT_EQ(manager->GetTopPopupType(), PopupType::none);

  // The same check from the level list, whose back action is a switch: a view left over from it
  // would open a transition popup here.
  manager->ChangeTo(SceneType::SelectLevel);
  StepSeconds(1);
  manager->ChangeTo(SceneType::title);
  StepSeconds(1);
  lines.clear();
  PressBack();
  EXPECT_EQ(manager->GetOpeningPopup(PopupType::transition), nullptr) << "no second entry of the title";
}

TEST_F(BackKeyAcrossSwitchesTest, TheBackKeyFollowsTheAnnouncedView) {
  BuildLobby();
  LoadTables();
  manager->ChangeTo(SceneType::Game);
  StepSeconds(1);
  PressBack();
  EXPECT_TRUE(Has("pause"));
}

}  // namespace
