// The game controller on database stages of the program's own lobby: the
// stage's set-up, moving between stages, the move counter, undo, the hint mode
// and the rating and record of a clear.
#include "game/play/GameControllerBase.h"

#include <gtest/gtest.h>

#include "game/screens/progress/PanelStageMoveConfirm.h"
#include "platform/engine/Templates.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/data/GameData.h"
#include "shell/popup/PopupLayout.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "tests/game/play/PlayFixture.h"

namespace {

using Korvi::GameClearResult;
using Korvi::GameEventType;
using Korvi::PopupType;

// Adds a popup helper and a table look-up to the play fixture. The tests drive the real controller
// through its fields and handlers, and read the results from its labels, from the stage table and
// from the recorded events.
class GameControllerTest : public playtest::PlayTest {
 protected:
  /// A plain popup under `type`, so that the test sees it open.
  PopupBase* AddPopup(PopupType type) {
    auto* popup = PopupLayout::Create<PopupBase>(manager->popupControl->transform(), "Test", 400, 300, false);
    manager->popupControl->Register(type, popup);
    popup->Init(type);
    // Left inactive, so a popup that a test later finds open was opened by the controller and not
    // by this helper.
    popup->gameObject()->SetActive(false);
    return popup;
  }
  bool IsOpen(PopupType type) const { return manager->GetOpeningPopup(type) != nullptr; }
  // Reads the minimum from the puzzle table, so the expected texts stay right when the table's
  // data changes.
  static int MinMove(int level, int puzzle) { return TablePuzzle::instance()->GetMinMove(level, puzzle); }
};

TEST_F(GameControllerTest, SetUpShowsTheRecordAndTheMinimumAndKeepsOneBackgroundPerBgId) {
  EnterStage(1, 4);
  const int min = MinMove(1, 4);
  // The label reads record, slash, minimum; a dash stands in for the record while the stage has
  // not been cleared.
  EXPECT_EQ(controller->lblBestMoves->text(), "-/" + std::to_string(min)) << "no record yet";
  EXPECT_EQ(controller->lblStage->text(), "4");
  EXPECT_EQ(controller->TotalMove(), 0);
  EXPECT_FALSE(controller->btnUnDo->isEnabled());
  EXPECT_FALSE(controller->btnRetry->isEnabled());
  ASSERT_EQ(controller->bgParent->childCount(), 1);
  engine::GameObject* bg = controller->bgParent->GetChild(0)->gameObject();
  EXPECT_EQ(bg->name(), "ThemeBg_001");
  EXPECT_NE(bg->transform()->Find("GameBoardTop"), nullptr);

  // Writes a two-star record of 7 moves straight into the table. The controller is already on
  // stage 4, so the test goes to stage 5 and back to make SetNewLevel read the new record.
  TableStage::instance()->SetStageClear(1, 4, 2, 7, GameClearResult::great);
  controller->curStageID = 5;
  controller->SetNewLevel();
  controller->curStageID = 4;
  controller->SetNewLevel();
  EXPECT_EQ(controller->lblBestMoves->text(), "7/" + std::to_string(min));
  EXPECT_EQ(controller->bgParent->GetChild(0)->gameObject(), bg) << "same BgID: the same background";
  // The stars array counts from 0, so a two-star record lights indexes 0 and 1 and leaves index 2
  // dark.
  EXPECT_TRUE(controller->stars[1]->activeSelf());
  EXPECT_FALSE(controller->stars[2]->activeSelf());

  GlobalData::CurLevelID = 2;
  // SetNewLevel takes the level from GlobalData and the stage from curStageID, so both are set
  // first. The stage must belong to the new level, hence the look-up of the level's first puzzle.
  controller->curStageID = TablePuzzle::instance()->GetStartPuzzleID(2);
  controller->SetNewLevel();
  StepFrames(1);
  ASSERT_EQ(controller->bgParent->childCount(), 1) << "the old one is destroyed at once";
  EXPECT_EQ(controller->bgParent->GetChild(0)->gameObject()->name(), "ThemeBg_002");

  manager->ChangeTo(Korvi::SceneType::SelectStage);
  StepSeconds(1);
  EXPECT_FALSE(controller->bgParent->GetChild(0)->gameObject()->activeSelf()) << "hidden on leaving";
}

TEST_F(GameControllerTest, TheFirstStageStartsInTheHintModeWithoutSpendingAHint) {
  // The popup must be registered before the scene changes, since entering the stage is what opens
  // it.
  AddPopup(PopupType::tutorialStageEnter);
  const int hints = GameData::instance().GetHint();
  // This test enters through the scene change itself and not through EnterStage, so it chooses the
  // level and puzzle and fetches the controller on its own.
  GlobalData::CurLevelID = 1;
  GlobalData::CurPuzzleID = 1;
  manager->ChangeTo(Korvi::SceneType::Game);
  StepSeconds(1);
  controller = manager->gameController.get();
  EXPECT_TRUE(IsOpen(PopupType::tutorialStageEnter));
  EXPECT_TRUE(GameControllerBase::HintMode());
  EXPECT_TRUE(controller->useHint);
  // useHint is set although the balance stays the same: the free hint of this stage counts as used
  // but costs nothing.
  EXPECT_EQ(GameData::instance().GetHint(), hints);
  ASSERT_TRUE(GameControllerBase::sln());
  // Either ghost object will do, because the test does not fix which block the solution moves
  // first.
  EXPECT_TRUE(GameControllerBase::hintBlock()->hintObj_2->activeSelf() ||
              GameControllerBase::hintBlock()->hintObj_3->activeSelf());
}

TEST_F(GameControllerTest, StageButtonsMoveAtOnceAskFirstOrRefuseAsTheTableSays) {
  // All six stages start unlocked, so a lock met in the loop comes from that case's lockTarget
  // alone.
  for (int stage = 1; stage <= 6; ++stage) TableStage::instance()->Unlock(1, stage);
  // Each row gives the state before the click, the stage right after it, and the stage after a
  // confirmation is accepted. Where nothing is asked, the last two are equal.
  struct Case {
    const char* name;
    int stage;
    bool next;  // else previous
    int moves;
    bool hint;
    bool lockTarget;
    int expectedStage;  // after the click
    bool asks;
    int afterOk;  // after the confirmation's OK
  } cases[] = {
      {"next with no move", 4, true, 0, false, false, 5, false, 5},
      {"next after a move asks", 4, true, 1, false, false, 4, true, 5},
      {"next in the hint mode asks", 4, true, 0, true, false, 4, true, 5},
      {"next to a locked stage does nothing", 4, true, 0, false, true, 4, false, 4},
      {"next to a locked stage after the confirmation does nothing", 4, true, 1, false, true, 4, true, 4},
      {"previous with no move", 4, false, 0, false, false, 3, false, 3},
      {"previous in the hint mode asks", 4, false, 0, true, false, 4, true, 3},
      {"previous tests no lock", 4, false, 0, false, true, 3, false, 3},
      {"previous on the first stage of level 1 does nothing", 1, false, 0, false, false, 1, false, 1},
  };
  EnterStage(1, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings the controller back to a known stage with no popup open, because the case before may
    // have moved it or left the hint mode on.
    GlobalData::CurLevelID = 1;
    controller->curStageID = c.stage;
    controller->SetNewLevel();
    StepFrames(3);
    CloseAllPopups();
    // From stage 4 the target is 5 or 3. From stage 1 going back it is 0, which is no stage, so
    // the lock lines skip targets below 1.
    const int target = c.next ? c.stage + 1 : c.stage - 1;
    if (c.lockTarget && target >= 1) TableStage::instance()->GetStageData(1, target)->locked = true;
    // The moves and the hint mode are set after SetNewLevel, because the set-up starts the counter
    // at 0 and would wipe them.
    controller->SetTotalMove(c.moves);
    GameControllerBase::HintMode() = c.hint;
    events.seen.clear();
    if (c.next)
      controller->OnClick_StageNext();
    else
      controller->OnClick_StagePrev();
    StepFrames(1);
    EXPECT_EQ(controller->curStageID, c.expectedStage);
    // The global puzzle ID has to follow curStageID, also when the click was refused.
    EXPECT_EQ(GlobalData::CurPuzzleID, c.expectedStage);
    EXPECT_EQ(IsOpen(PopupType::stageMoveConfirm), c.asks);
    // The click is reported once in every case, even when the button then does nothing.
    EXPECT_EQ(events.Count(GameEventType::ClickIngameButton), 1);
    // With no confirmation open the cast gives null and the step is skipped. For a locked target
    // the OK leaves the stage at 4, so the lock is tested after the question as well.
    if (auto* confirm = dynamic_cast<PanelStageMoveConfirm*>(manager->GetOpeningPopup(PopupType::stageMoveConfirm)))
      confirm->onClickOk();
    EXPECT_EQ(controller->curStageID, c.afterOk);
    // Takes the lock off again, since the stage table outlives the case and later rows use the
    // same stages.
    if (target >= 1) TableStage::instance()->GetStageData(1, target)->locked = false;
    CloseAllPopups();
  }
  GlobalData::CurLevelID = 1;
  controller->curStageID = 1;
  controller->SetNewLevel();
  EXPECT_FALSE(controller->btnStagePrev->isEnabled());
}

TEST_F(GameControllerTest, TheCounterTakesTheRatingsColourAndSignalsOverTheMinimum) {
  EnterStage(1, 4);
  // Replaces the table's minimum, so the bands below have fixed numbers: up to 3 moves over it
  // (13) is green, 4 to 7 over (14 to 17) is orange, and 8 over (18) is red.
  controller->bestMoves = 10;
  const engine::Color green = engine::Color32(120, 200, 60, 255), orange = engine::Color32(240, 170, 30, 255),
                      red = engine::Color32(255, 120, 80, 255);
  struct Case {
    int moves;
    engine::Color colour;
    bool over;
  } cases[] = {{0, green, false},  {10, green, false}, {11, green, true}, {13, green, true},
               {14, orange, true}, {17, orange, true}, {18, red, true}};
  for (const Case& c : cases) {
    // Emptied for each row, so the count belongs to this one SetTotalMove call. The signal comes
    // with each count above 10, not just the first, and 10 itself does not send it.
    events.seen.clear();
    controller->SetTotalMove(c.moves);
    // Red and green are enough to tell the three colours apart.
    const engine::Color shown = controller->lblCurrentMoves->color;
    EXPECT_NEAR(shown.r, c.colour.r, 1e-3) << c.moves;
    EXPECT_NEAR(shown.g, c.colour.g, 1e-3) << c.moves;
    EXPECT_EQ(controller->lblCurrentMoves->text(), std::to_string(c.moves));
    EXPECT_EQ(events.Count(GameEventType::OverBestMoves), c.over ? 1 : 0) << c.moves;
  }
  // A negative count is clamped to 0, and the undo and retry buttons go off as for a fresh stage.
  controller->SetTotalMove(-3);
  EXPECT_EQ(controller->TotalMove(), 0);
  EXPECT_EQ(controller->lblCurrentMoves->text(), "0");
  EXPECT_FALSE(controller->btnUnDo->isEnabled());
  EXPECT_FALSE(controller->btnRetry->isEnabled());
}

TEST_F(GameControllerTest, TheRatingFollowsTheMovesOverTheMinimumAndTheHint) {
  EnterStage(1, 4);
  // With a minimum of 8, 11 moves are 3 over and still give three stars, 12 are 4 over and give
  // two, and 16 are 8 over and give one. A hint turns perfect into wonderful, except on stage 1-1,
  // and fewer moves than the minimum still count as perfect.
  struct Case {
    int level, puzzle;
    bool hint;
    int moves;
    GameClearResult result;
    int stars;
  } cases[] = {
      {1, 4, false, 8, GameClearResult::perfect, 3}, {1, 4, false, 11, GameClearResult::wonderful, 3},
      {1, 4, false, 12, GameClearResult::great, 2},  {1, 4, false, 15, GameClearResult::great, 2},
      {1, 4, false, 16, GameClearResult::good, 1},   {1, 4, true, 8, GameClearResult::wonderful, 3},
      {1, 1, true, 8, GameClearResult::perfect, 3},  {1, 4, false, 5, GameClearResult::perfect, 3},
  };
  for (const Case& c : cases) {
    GlobalData::CurLevelID = c.level;
    GlobalData::CurPuzzleID = c.puzzle;
    // Set in each pass, so every row is rated against 8 whatever minimum the table holds for its
    // puzzle.
    controller->bestMoves = 8;
    controller->useHint = c.hint;
    controller->SetTotalMove(c.moves);
    EXPECT_EQ(controller->CalcClearResult(), c.result) << c.moves << (c.hint ? " after a hint" : "");
    EXPECT_EQ(GameControllerBase::ConvertClearResultToStarNum(c.result), c.stars);
  }
}

TEST_F(GameControllerTest, AClearIsRecordedOnceAndARepeatedThreeStarClearAddsNoStarButItsFriendship) {
  EnterStage(1, 4);
  const int cat = UserStorage::CurPlayer();
  // Stars and friendship are compared with these starting values, so the test does not depend on
  // what the storage held before.
  const int friendship = UserStorage::GetFriendShip(cat);
  const int stars = UserStorage::TotalStar();
  // Eight moves at a minimum of 8 make a three-star clear, which is worth 3 stars and 3
  // friendship.
  controller->bestMoves = 8;
  controller->SetTotalMove(8);
  controller->LevelClear();
  controller->LevelClear();  // a flick and a release both at the exit
  EXPECT_EQ(events.Count(GameEventType::ClearLevel), 1);
  EXPECT_TRUE(TableStage::instance()->IsCleared(1, 4));
  EXPECT_FALSE(TableStage::instance()->IsLocked(1, 5)) << "the next stage unlocks";
  EXPECT_EQ(controller->addedStarNum, 3);
  EXPECT_EQ(UserStorage::TotalStar(), stars + 3);
  EXPECT_EQ(UserStorage::GetFriendShip(UserStorage::CurPlayer()), friendship + 3);
  EXPECT_TRUE(controller->transObj->activeSelf());
  EXPECT_TRUE(GlobalData::CanPutCoin);

  controller->Replay();
  // Friendship is read again after the replay, so the last check measures what the second clear
  // adds and nothing else.
  const int again = UserStorage::GetFriendShip(UserStorage::CurPlayer());
  // Pinned again so that the second clear also earns three stars, whatever minimum the replay
  // loaded.
  controller->bestMoves = 8;
  controller->SetTotalMove(8);
  controller->LevelClear();
  // Stars are added just for the gain over the record: 3 now less 3 before is 0. Friendship is
  // paid in full each time.
  EXPECT_EQ(controller->addedStarNum, 0);
  EXPECT_EQ(UserStorage::TotalStar(), stars + 3);
  EXPECT_EQ(UserStorage::GetFriendShip(UserStorage::CurPlayer()), again + 3);
  (void)cat;
}

TEST_F(GameControllerTest, UndoMovesOneBlockBackAtATimeAndPausesTheHint) {
  EnterStage(1, 4);
  // Two moves of the same block, which starts in column 0. Undo has to take them back last first,
  // to column 2 and then to 0.
  Drag(10, 2);
  Drag(10, 1);
  ASSERT_EQ(controller->TotalMove(), 2);
  controller->Undo();
  controller->Undo();  // refused: the first tween still runs
  // Checked before the tween has ended: the board and the counter change as soon as the undo
  // starts, and the tween just catches up on screen.
  EXPECT_EQ(board().Blocks()[10].Column(), 2);
  EXPECT_EQ(controller->TotalMove(), 1);
  // The next undo is accepted once the running tween has finished.
  Settle();
  controller->OnClick_UnDo();
  Settle();
  EXPECT_EQ(board().Blocks()[10].Column(), 0);
  EXPECT_EQ(controller->TotalMove(), 0);
  EXPECT_FALSE(controller->btnUnDo->isEnabled());
  controller->Undo();  // nothing left
  EXPECT_FALSE(controller->isUndoing);

  // In the hint mode an undo restores the recorded count and pauses the hint.
  controller->OnHint_Activate();
  // The solver's answer arrives some frames after the request, so the hint mode is not expected at
  // once.
  StepFrames(3);
  ASSERT_TRUE(GameControllerBase::HintMode());
  // Entry 0 of the solution is the starting board, so entry 1 is the board after the first move,
  // and its highlight names the block that moved.
  const int hinted = GameControllerBase::sln()->ToArray()[1].HighlightIndex();
  const engine::Vector2 at = CellCentre(board().Blocks()[hinted]);
  // Pressing and lifting at the same point is a tap. In the hint mode it sends the hinted block to
  // its ghost without a drag.
  engine::Input::InjectPointerDown(at);
  StepFrames(1);
  engine::Input::InjectPointerUp(at);
  Settle();
  ASSERT_EQ(controller->TotalMove(), 1) << "the hinted block went to its ghost";
  controller->Undo();
  Settle();
  EXPECT_FALSE(GameControllerBase::HintMode());
  EXPECT_EQ(controller->TotalMove(), 0) << "the count recorded with the move";
  // Undoing the move does not undo the use of the hint, so the rating still counts it.
  EXPECT_TRUE(controller->useHint);
  EXPECT_FALSE(GameControllerBase::hintBlock()->hintObj_2->activeSelf());
  EXPECT_FALSE(GameControllerBase::hintBlock()->hintObj_3->activeSelf());
}

TEST_F(GameControllerTest, FollowingTheGhostsByTapsPlaysTheSolutionOut) {
  EnterStage(1, 4);
  Drag(10, 1);  // off the start, so that the hint solves from the current position
  controller->OnHint_Activate();
  EXPECT_TRUE(controller->transObj->activeSelf()) << "the board rests while the hint solves";
  StepFrames(3);
  ASSERT_TRUE(GameControllerBase::HintMode());
  ASSERT_TRUE(GameControllerBase::sln());
  // Kept as a copy, so the comparison below does not depend on what the controller does with its
  // solution while the blocks move.
  const std::vector<Board> boards = GameControllerBase::sln()->ToArray();
  const int before = controller->TotalMove();
  for (size_t k = 1; k < boards.size(); ++k) {
    const int index = boards[k].HighlightIndex();
    // Exactly one block may carry the hint at each step; the loop below checks that all the others
    // do not.
    ASSERT_TRUE(Movement(index)->isthiscurrHintObj) << "step " << k;
    for (size_t other = 0; other < board().Blocks().size(); ++other)
      if (static_cast<int>(other) != index) EXPECT_FALSE(Movement(static_cast<int>(other))->isthiscurrHintObj);
    const engine::Vector2 at = CellCentre(board().Blocks()[index]);
    engine::Input::InjectPointerDown(at);
    StepFrames(1);
    engine::Input::InjectPointerUp(at);
    Settle();
    // After the block has settled, a few more frames let the controller put the hint on the next
    // block before the next pass looks for it.
    StepFrames(3);
    ASSERT_TRUE(board().Equals(boards[k])) << "step " << k << " lands on the ghost";
  }
  EXPECT_EQ(events.Count(GameEventType::ClearLevel), 1);
  // The solution holds one board more than it has moves. After the one drag, five boards would
  // give 1 + 5 - 1 = 5.
  EXPECT_EQ(controller->TotalMove(), before + static_cast<int>(boards.size()) - 1);
  EXPECT_NE(controller->clearResult, GameClearResult::perfect) << "never perfect after a hint";
}

TEST_F(GameControllerTest, AHintWithoutASolutionLeavesTheHintModeOff) {
  AddPopup(PopupType::solve);
  EnterStage(1, 4);
  // Puts a solver that finds nothing in place of the real one, since the stage itself can be
  // solved.
  GameControllerBase::solver = [](const Board&) { return std::optional<BoardSolution>(); };
  controller->OnHint_Activate();
  // The solving popup opens within the call, before any frame has run.
  EXPECT_TRUE(IsOpen(PopupType::solve));
  StepFrames(3);
  StepSeconds(0.5);
  EXPECT_FALSE(GameControllerBase::HintMode());
  EXPECT_FALSE(IsOpen(PopupType::solve));
  // Both objects must go off after a failed search too, or the board would stay at rest with no
  // hint to follow.
  EXPECT_FALSE(controller->transObj->activeSelf());
  EXPECT_FALSE(controller->Solvingobj->activeSelf());
}

}  // namespace
