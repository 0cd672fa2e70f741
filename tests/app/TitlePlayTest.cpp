// The title's play button and its layout before and after the first cleared
// stage, on the local backend.

#include <gtest/gtest.h>

#include "game/screens/common/PanelError.h"
#include "game/screens/stage/VPanelStageReady.h"
#include "online/auth/AuthService.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "tests/app/FlowTestSupport.h"

namespace {

using Korvi::PopupType;
using Korvi::SceneType;

// Checks what the play button starts and which lobby buttons show, depending on the stages cleared
// so far. SetUp brings a signed-in player to the lobby, and the tests then change the stage table
// directly or tap the title's buttons. The stage table, the current level and the server's faults
// are shared state, so the order of changes and taps within a test matters. Results are read from
// the open popup, the current scene and the server's records.
class TitlePlayTest : public flowtest::FlowTest {
 public:
  void SetUp() override {
    FlowTest::SetUp();
    SignedInBefore();
    Boot();
    // A failure here ends SetUp, and the test framework then skips the test body.
    ASSERT_TRUE(Pump(&InLobby));
    StepSeconds(1);
  }
  // Ends when the table reports -1 for the level. It relies on SetStageClear taking a stage out of
  // the non-cleared ones, or the same stage would come back for ever.
  static void ClearAll(int level) {
    TableStage* stages = TableStage::instance();
    for (int stage = stages->GetNonClearedPuzzleID(level); stage != -1; stage = stages->GetNonClearedPuzzleID(level))
      stages->SetStageClear(level, stage, 3, 10, Korvi::GameClearResult::perfect);
  }
  /// Enters the title again and waits for its lobby entry.
  bool Reenter() {
    Manager()->ChangeTo(SceneType::title);
    // Lets the scene change get under way first, as InLobby might still hold from the entry
    // before.
    StepSeconds(1);
    const bool entered = Pump(&InLobby);
    StepSeconds(1);
    return entered;
  }
  int Requests(const char* endpoint) { return server->RequestCount(std::string("/api/") + endpoint); }
  // Looks at the whole chain of parents, so a button under a hidden group counts as not shown.
  bool Shown(const engine::Ref<engine::ui::UIButton>& button) { return button->gameObject()->activeInHierarchy(); }
};

TEST_F(TitlePlayTest, TheFirstStageStartsAsATutorialWithoutTheStageReadyPopup) {
  // Read before the tap, so the comparison below covers the start request itself.
  const int lives = server->PlayerState(*AuthService::playerId())->value("life", -1);
  Tap(Title()->btnStartPlay.get());
  ASSERT_TRUE(Pump([] { return Manager()->GetCurSceneType() == SceneType::Game; }));
  EXPECT_EQ(Requests("game/start"), 1);
  EXPECT_FALSE(IsOpen(PopupType::vask_StageReadyNormal));
  EXPECT_EQ(GlobalData::CurLevelID, 1);
  EXPECT_EQ(GlobalData::CurPuzzleID, 1);
  EXPECT_EQ(server->PlayerState(*AuthService::playerId())->value("life", -1), lives) << "a tutorial costs no life";
  StepSeconds(1);
  EXPECT_FALSE(Manager()->IsBlocked()) << "the input block is off again";
}

TEST_F(TitlePlayTest, AFailedTutorialStartShowsTheErrorAndLeavesTheTitleUnblocked) {
  // Injected after SetUp has finished its own requests, so the fault falls on the tutorial's
  // start.
  server->InjectFault(backend::Fault::Http500);
  Tap(Title()->btnStartPlay.get());
  ASSERT_TRUE(Pump([] { return IsOpen(PopupType::vask_Error); }));
  StepSeconds(1);
  auto* error = dynamic_cast<PanelError*>(Manager()->GetOpeningPopup(PopupType::vask_Error));
  ASSERT_NE(error, nullptr);
  Tap(error->btnClose.get());
  StepSeconds(1);
  EXPECT_FALSE(IsOpen(PopupType::vask_Error));
  EXPECT_FALSE(Manager()->IsBlocked());
  EXPECT_EQ(Manager()->GetCurSceneType(), SceneType::title);
}

// The three parts build on one another: one stage cleared, then level 1 cleared with 2 and 3
// unlocked, then those cleared as well.
TEST_F(TitlePlayTest, ThePlayButtonPicksTheFirstOpenStageElseTheLastUnlockedLevelsElseTheNotice) {
  // With stage 1 of level 1 cleared, the button no longer takes the tutorial path.
  TableStage::instance()->SetStageClear(1, 1, 3, 10, Korvi::GameClearResult::perfect);
  Tap(Title()->btnStartPlay.get());
  StepSeconds(1);
  auto* ready = dynamic_cast<VPanelStageReady*>(Manager()->GetOpeningPopup(PopupType::vask_StageReadyNormal));
  ASSERT_NE(ready, nullptr) << "any stage but the very first asks through the stage-ready popup";
  EXPECT_EQ(GlobalData::CurLevelID, 1);
  EXPECT_EQ(ready->stage, TableStage::instance()->GetNonClearedPuzzleID(1));
  Manager()->ClosePopupWithoutTween(PopupType::vask_StageReadyNormal);
  StepSeconds(1);

  // Level 1 has nothing left to offer, and levels 2 and 3 both have open stages, so the choice of
  // 3 shows the direction of the search.
  ClearAll(1);
  GameManager::UnlockLevel(2);
  GameManager::UnlockLevel(3);
  Tap(Title()->btnStartPlay.get());
  StepSeconds(1);
  EXPECT_NE(Manager()->GetOpeningPopup(PopupType::vask_StageReadyNormal), nullptr);
  EXPECT_EQ(GlobalData::CurLevelID, 3) << "the unlocked levels are tried from the last in table order";
  Manager()->ClosePopupWithoutTween(PopupType::vask_StageReadyNormal);
  StepSeconds(1);

  ClearAll(2);
  ClearAll(3);
  // Every unlocked stage cleared: the all-clear notice (none while its screen is not registered).
  const bool noticeBuilt = Manager()->popupControl->panels.at(PopupType::noticeAllLevelClear) != nullptr;
  Tap(Title()->btnStartPlay.get());
  StepSeconds(1);
  EXPECT_EQ(Top(), noticeBuilt ? PopupType::noticeAllLevelClear : PopupType::none);
  EXPECT_EQ(Manager()->GetCurSceneType(), SceneType::title);
}

TEST_F(TitlePlayTest, TravelLevelsAskThroughTheTravelPopup) {
  struct Case {
    int level;
    PopupType expected;
  } const cases[] = {{4, PopupType::vask_StageReadyNormal}, {101, PopupType::vask_StageReadyTravel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // StartGame receives just the stage, so the level has to be set beforehand.
    GlobalData::CurLevelID = c.level;
    Title()->StartGame(TableStage::instance()->GetNonClearedPuzzleID(c.level));
    StepSeconds(1);
    EXPECT_EQ(Top(), c.expected);
    Manager()->ClosePopupWithoutTween(c.expected);
    StepSeconds(1);
  }
}

TEST_F(TitlePlayTest, TheLobbyButtonsAppearWithTheFirstClearedStageNotWithAStartedOne) {
  SceneTitle* title = Title();
  EXPECT_TRUE(Shown(title->btnStartPlay));
  EXPECT_TRUE(Shown(title->btnOption));
  EXPECT_FALSE(Shown(title->btnLevelSelect));
  EXPECT_TRUE(title->tutoStart->activeInHierarchy());

  // A record that the stage was played must not count as a clear, so the title keeps its first
  // layout after re-entry.
  TableStage::instance()->SetPlayed(1, 1);  // a started tutorial writes a record of its stage
  ASSERT_TRUE(Reenter());
  EXPECT_FALSE(UserStorage::IsFirstStageCleared());
  EXPECT_FALSE(Shown(title->btnLevelSelect));
  EXPECT_TRUE(title->tutoStart->activeInHierarchy());

  // Two stars are enough: the layout depends on the clear, not on a perfect result.
  TableStage::instance()->SetStageClear(1, 1, 2, 12, Korvi::GameClearResult::great);
  ASSERT_TRUE(Reenter());
  EXPECT_TRUE(UserStorage::IsFirstStageCleared());
  for (auto* button :
       {&title->btnRecord, &title->btnAttendance, &title->btnPlayerSelect, &title->btnLevelSelect, &title->btnProfile})
    EXPECT_TRUE(Shown(*button));
  EXPECT_FALSE(title->tutoStart->activeInHierarchy());
}

TEST_F(TitlePlayTest, ButtonsAreIgnoredWhileABackendCallIsInFlight) {
  // Without this clear the tap would lead to the tutorial; now a tap that gets through shows as
  // the stage-ready popup.
  TableStage::instance()->SetStageClear(1, 1, 3, 10, Korvi::GameClearResult::perfect);
  // Slow enough to outlast the taps on a loaded machine, under the client's time-out.
  server->InjectFault(backend::Fault::Slow, 1, std::chrono::milliseconds(2000));
  // The callbacks do nothing, as the test needs just a call in flight. The busy flag must be set
  // by the time GetStatus returns.
  GameService::GetStatus(
      "Mia", [](const GameService::Json&) {}, [](ResponseState) {});
  ASSERT_TRUE(GameService::isBusy());
  Tap(Title()->btnStartPlay.get());
  Title()->OnClick_LevelSelect();
  StepFrames(2);
  EXPECT_EQ(Top(), PopupType::none);
  EXPECT_EQ(Manager()->GetCurSceneType(), SceneType::title);
  ASSERT_TRUE(Pump([] { return !GameService::isBusy(); }, 20000));
  // The same tap now works, which shows that the earlier one was held back by the call and not by
  // the layout.
  Tap(Title()->btnStartPlay.get());
  StepSeconds(1);
  EXPECT_EQ(Top(), PopupType::vask_StageReadyNormal);
}

}  // namespace
