/*
 * Drives view switches through the lobby's manager and checks which view is shown, current and
 * previous afterwards. The first switch happens at once; later ones open the transition popup, and
 * the views swap when its cover reports full darkness. So a test asks for a switch, steps frames
 * until the cover has done its work, and then compares the changer's state or the logged view
 * callbacks.
 */
#include "game/manager/SceneChanger.h"

#include <gtest/gtest.h>

#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "tests/game/GameTestSupport.h"

namespace {

using Korvi::PopupType;
using Korvi::SceneType;

class SceneChangerTest : public gametest::LobbyTest {};

TEST_F(SceneChangerTest, TheFirstSwitchOnlyShowsAndEntersTheTitle) {
  BuildLobby();
  EXPECT_EQ(changer->curScene.get(), title);
  EXPECT_EQ(changer->prevScene.get(), nullptr);
  EXPECT_TRUE(Shown(title));
  EXPECT_FALSE(Shown(level));
  EXPECT_FALSE(Has("Exit title"));
  EXPECT_EQ(manager->GetCurSceneType(), SceneType::title);
}

TEST_F(SceneChangerTest, TheFirstSwitchComesAtOnceWithoutTheCoverWhichLaterSwitchesKeep) {
  BuildLobby(false);
  // Stops in the very frame that sets the current scene, so the checks below see the switch itself
  // and not a later state. The bound of 60 frames keeps a missing switch from hanging the test.
  for (int i = 0; i < 60 && !changer->curScene; ++i) StepFrames(1);  // the manager's start asks for the title
  ASSERT_EQ(changer->curScene.get(), title);
  EXPECT_TRUE(Shown(title)) << "in the frame of the switch";
  EXPECT_EQ(manager->GetTopPopupType(), PopupType::none) << "no cover over the first view: it hides nothing";
  EXPECT_FALSE(manager->IsBlocked());
  manager->ChangeTo(SceneType::SelectLevel);
  EXPECT_EQ(manager->GetTopPopupType(), PopupType::transition);
  EXPECT_TRUE(Shown(title)) << "until the cover is dark";
}

TEST_F(SceneChangerTest, TheViewsSwapWhileTheCoverIsFullyDark) {
  BuildLobby();
  manager->ChangeTo(SceneType::SelectLevel);
  ASSERT_EQ(manager->GetTopPopupType(), PopupType::transition);
  auto* cover = transition->tweenRoot->transform()->Find("Cover")->gameObject()->GetComponent<engine::ui::UIWidget>();
  // The original handler performs the swap, so the wrapper must call it or the views would never
  // change.
  auto swap = transition->onDeepDark;
  int swaps = 0;
  transition->onDeepDark = [&] {
    EXPECT_TRUE(Shown(title)) << "the frame before the swap still shows the old view";
    EXPECT_FALSE(Shown(level));
    EXPECT_FLOAT_EQ(cover->color.a, 1.0f) << "the screen is covered when the views swap";
    swap();
    ++swaps;
  };
  for (int i = 0; i < 120 && swaps == 0; ++i) {
    EXPECT_TRUE(Shown(title));
    StepFrames(1);
  }
  ASSERT_EQ(swaps, 1);
  EXPECT_FALSE(Shown(title));
  EXPECT_TRUE(Shown(level));
  EXPECT_EQ(manager->GetTopPopupType(), PopupType::transition) << "the cover lifts only after the swap";
  StepSeconds(1);
  EXPECT_EQ(manager->GetTopPopupType(), PopupType::none);
  EXPECT_EQ(changer->prevScene.get(), title);
  EXPECT_EQ(swaps, 1);
}

TEST_F(SceneChangerTest, ASecondSwitchInTheSameFrameIsDropped) {
  BuildLobby();
  LoadTables();
  // Drops what building the lobby logged, so the exact comparison below covers this switch alone.
  lines.clear();
  manager->ChangeTo(SceneType::SelectLevel);
  manager->ChangeTo(SceneType::SelectStage);
  StepSeconds(1);
  EXPECT_EQ(changer->curScene.get(), level);
  EXPECT_FALSE(Has("Enter SelectStage"));
  EXPECT_EQ(lines, (std::vector<std::string>{"Exit title", "Hide title", "Show SelectLevel", "Enter SelectLevel"}));
}

TEST_F(SceneChangerTest, ChangeToPrevReturnsAndDoesNothingBeforeASecondView) {
  BuildLobby();
  LoadTables();
  manager->ChangeToPrev();
  StepSeconds(1);
  EXPECT_EQ(changer->curScene.get(), title);
  manager->ChangeTo(SceneType::SelectLevel);
  // Lets the switch finish first; a request made while one is under way could be dropped, as in
  // the test above.
  StepSeconds(1);
  manager->ChangeToPrev();
  StepSeconds(1);
  EXPECT_EQ(changer->curScene.get(), title);
  EXPECT_EQ(changer->prevScene.get(), level);
}

TEST_F(SceneChangerTest, TheStageAndGameSwitchesSetTheLevelBeforeTheCover) {
  BuildLobby();
  LoadTables();
  manager->ChangeToSelectStage(2);
  EXPECT_EQ(GlobalData::CurLevelID, 2) << "set before the stage view is entered";
  StepSeconds(1);
  EXPECT_EQ(changer->curScene.get(), stage);
  changer->ChangeToGame(1, 3);
  // No frame has been stepped since the call, so the ids are set by the call itself, before the
  // cover can swap the views.
  EXPECT_EQ(GlobalData::CurLevelID, 1);
  EXPECT_EQ(GlobalData::CurPuzzleID, 3);
  EXPECT_EQ(UserStorage::CurLevelID(), 1);
  StepSeconds(1);
  EXPECT_EQ(changer->curScene.get(), game);
}

}  // namespace
