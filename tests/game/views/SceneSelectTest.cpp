/*
 * Checks the level and stage selection views through what a player would read on them: the pressed
 * tab, the unlocked counts, the cleared stages and the stars. The fixture builds the lobby and
 * loads the tables first, then the tests attach the widgets they read and enter the views by scene
 * change. Values are read after a second of stepping, except those that must change while a view
 * stays shown.
 */
#include <gtest/gtest.h>

#include "game/views/SceneSelectLevel.h"
#include "game/views/SceneSelectStage.h"
#include "platform/widgets/Make.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Korvi::SceneType;
namespace Make = engine::ui::Make;

class SceneSelectTest : public gametest::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    BuildLobby();
    LoadTables();
  }
  engine::ui::UILabel* Label(SceneBase* view, const std::string& name) {
    return Make::Label(view->uiRoot.get(), name, "", 30);
  }
  // The tab view and labels are put in place before Init, and the view is hidden again so that the
  // first Enter shows it.
  SceneSelectLevel* Levels() {
    auto* view = static_cast<SceneSelectLevel*>(level);
    view->tabView = view->gameObject()->AddComponent<TabView>();
    view->lblUnlockedLevelCount = Label(view, "lblUnlockedLevelCount");
    view->lblUnlockedLevelCount_Home = Label(view, "lblUnlockedLevelCount_Home");
    view->lblUnlockedLevelCount_Travel = Label(view, "lblUnlockedLevelCount_Travel");
    view->Init();
    view->Hide();
    return view;
  }
  void Enter(SceneType type) {
    manager->ChangeTo(type);
    StepSeconds(1);
  }
};

TEST_F(SceneSelectTest, TheLevelTabFollowsTheCurrentLevel) {
  SceneSelectLevel* view = Levels();
  // The tab changes between 99 and 100. Going back to title after each case makes the next
  // ChangeTo a fresh entry that reads the new CurLevelID.
  for (auto [levelId, tab] : {std::pair{0, 0}, std::pair{99, 0}, std::pair{100, 1}, std::pair{101, 1}}) {
    GlobalData::CurLevelID = levelId;
    Enter(SceneType::SelectLevel);
    EXPECT_EQ(view->tabView->pressedTab, tab) << "level " << levelId;
    Enter(SceneType::title);
  }
}

TEST_F(SceneSelectTest, TheCountsShowUnlockedOverShownLevelsAndFollowAnUnlock) {
  SceneSelectLevel* view = Levels();
  GlobalData::CurLevelID = 1;
  Enter(SceneType::SelectLevel);
  EXPECT_EQ(view->lblUnlockedLevelCount_Home->text(), "1/20");
  EXPECT_EQ(view->lblUnlockedLevelCount_Travel->text(), "0/2");
  EXPECT_EQ(view->lblUnlockedLevelCount->text(), "1/20") << "the home tab is shown";

  // No scene change or step follows, so the unlock itself must refresh the labels.
  GameManager::UnlockLevel(101);
  EXPECT_EQ(view->lblUnlockedLevelCount_Travel->text(), "1/2");
  EXPECT_EQ(view->lblUnlockedLevelCount->text(), "1/2") << "the unlocked level's tab count, whichever tab is shown";
  GameManager::UnlockLevel(2);
  EXPECT_EQ(view->lblUnlockedLevelCount_Home->text(), "2/20");
}

TEST_F(SceneSelectTest, TheStageViewFillsItsLabelsWithOrWithoutTheStarLabel) {
  auto* view = static_cast<SceneSelectStage*>(stage);
  view->lblLevelName = Label(view, "lblLevelName");
  view->lblClearStage = Label(view, "lblClearStage");
  const int puzzles = TablePuzzle::instance()->GetPuzzelCount(1);

  manager->ChangeToSelectStage(1);
  StepSeconds(1);
  EXPECT_EQ(view->lblClearStage->text(), "0/" + std::to_string(puzzles));
  EXPECT_FALSE(view->lblLevelName->text().empty());

  Enter(SceneType::title);
  // The first entry ran without this label. Now that it is set, the total is three stars for each
  // puzzle, so 10 puzzles would read "0 / 30".
  view->lblStar = Label(view, "lblStar");
  manager->ChangeToSelectStage(1);
  StepSeconds(1);
  EXPECT_EQ(view->lblStar->text(), "0 / " + std::to_string(3 * puzzles));
  EXPECT_FALSE(UserStorage::HasNewLevelPack(1));
}

}  // namespace
