// A database stage started at the local backend, played out by drags along
// the solver's moves and reported: the local record, the totals, the cat's
// friendship, the backend's stars and the clear popup.
#include <gtest/gtest.h>

#include "game/play/HintButton.h"
#include "game/play/PanelHint.h"
#include "game/screens/stage/PanelClear.h"
#include "puzzle/board/Puzzle.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "tests/game/play/BackendPlayFixture.h"

namespace {

using Korvi::GameEventType;
using Korvi::PopupType;

class ClearOnBackendTest : public playtest::BackendPlayTest {
 protected:
  /// Spends a hint from the hint button: the stage goes on in the hint mode, led by its ghosts.
  void SpendAHint() {
    controller->btnHint->OnClick_Normal();
    StepSeconds(0.5);
    auto* popup = dynamic_cast<PanelHint*>(manager->GetOpeningPopup(PopupType::hint));
    ASSERT_NE(popup, nullptr);
    popup->OnClick_Use();
    // Pump is needed here because it also polls the HTTP client, and spending the hint involves
    // the backend, whose stored count drops by one.
    Pump([&] { return GameControllerBase::HintMode(); });
    ASSERT_TRUE(GameControllerBase::HintMode()) << "the spent hint starts the hint mode";
    CloseAllPopups();
  }
  /// Taps the block that the ghost of solution step k marks.
  void FollowGhost(const std::vector<Board>& boards, size_t k) {
    // The finger goes down and up on the block's present cell without moving. Outside the hint
    // mode such a tap would snap back and count no move; here the tap alone carries the block to
    // its place in board k.
    const engine::Vector2 at = CellCentre(board().Blocks()[boards[k].HighlightIndex()]);
    engine::Input::InjectPointerDown(at);
    StepFrames(1);
    engine::Input::InjectPointerUp(at);
    Settle();
    StepFrames(3);
  }
  /// Throws the cat to the right and lets go while it moves.
  void FlickTheCatOut() {
    engine::Vector2 at = CellCentre(board().Blocks()[0]);
    engine::Input::InjectPointerDown(at);
    StepFrames(1);
    for (int i = 0; i < 2; ++i) {
      // Two steps of two cells each move the finger four cells in two frames. No resting frame
      // follows before the release, which makes it a flick and not a drag.
      at.x += CellPixels() * 2;
      engine::Input::InjectPointerMove(at);
      StepFrames(1);
    }
    engine::Input::InjectPointerUp(at);
    StepFrames(1);
  }
};

TEST_F(ClearOnBackendTest, AStagePlayedOutIsRecordedRatedAndReportedThenTheClearPopupOpens) {
  ASSERT_TRUE(StartAtBackend(1, 4));
  ASSERT_EQ(server->PlayerState(kPlayer).value()["gameOpen"], 1);

  EnterStage(1, 4);
  // The cat, its friendship and the backend's stars are read before play, since the checks below
  // compare gains and not totals.
  const int cat = UserStorage::CurPlayer();
  const int friendship = UserStorage::GetFriendShip(cat);
  const int starsBefore = server->PlayerState(kPlayer).value()["stars"];
  const int moves = PlayOut();
  ASSERT_GT(moves, 0);
  // The popup opens only after the backend has answered the report, so the wait has to pump the
  // client as well as the frames.
  Pump([&] { return manager->GetOpeningPopup(PopupType::clear) != nullptr; });

  EXPECT_EQ(events.Count(GameEventType::ClearLevel), 1);
  auto* clear = dynamic_cast<PanelClear*>(manager->GetOpeningPopup(PopupType::clear));
  ASSERT_NE(clear, nullptr) << "the clear popup follows the report";
  EXPECT_EQ(clear->starNum, 3);
  TableStage* stages = TableStage::instance();
  EXPECT_TRUE(stages->IsCleared(1, 4));
  EXPECT_EQ(stages->GetStarNum(1, 4), 3);
  EXPECT_TRUE(stages->IsPerfect(1, 4));
  EXPECT_EQ(stages->GetBestMoves(1, 4), moves);
  EXPECT_FALSE(stages->IsLocked(1, 5)) << "the next stage unlocks";
  EXPECT_EQ(controller->addedStarNum, 3);
  EXPECT_EQ(UserStorage::GetFriendShip(cat), friendship + 3);
  const auto state = server->PlayerState(kPlayer).value();
  EXPECT_EQ(state["stars"], starsBefore + 3) << "the backend credited the added stars";
  EXPECT_EQ(state["gameOpen"], 0) << "finished";
  // The popup counts as opening before the input block is lifted, so this needs a wait of its own.
  Pump([&] { return !manager->IsBlocked(); }, 200);
  EXPECT_FALSE(manager->IsBlocked()) << "the input block ends when the popup has opened";
}

TEST_F(ClearOnBackendTest, AHintSpentFromTheHintButtonGuidesTheStageOutByItsGhosts) {
  EnterStage(1, 4);
  const int hints = server->PlayerState(kPlayer).value()["hint"];
  ASSERT_GT(hints, 0) << "a new player has hints to spend";
  ASSERT_NO_FATAL_FAILURE(SpendAHint());
  EXPECT_EQ(server->PlayerState(kPlayer).value()["hint"], hints - 1);
  EXPECT_EQ(controller->btnHint->state(), HintButton::State::Using);

  // Board 0 is the starting position, so the steps to follow begin at 1.
  const std::vector<Board> boards = GameControllerBase::sln()->ToArray();
  for (size_t k = 1; k < boards.size(); ++k) {
    FollowGhost(boards, k);
    ASSERT_TRUE(board().Equals(boards[k])) << "step " << k << " lands on the solution's next board";
  }
  EXPECT_EQ(events.Count(GameEventType::ClearLevel), 1);
  EXPECT_EQ(controller->clearResult, Korvi::GameClearResult::wonderful) << "a clear in the minimum after a hint";
}

TEST_F(ClearOnBackendTest, ACoinUnderTheCatsLastCellsIsCreditedWhetherTheCatIsFlickedOutOrLedOutByTheHint) {
  for (const bool hint : {false, true}) {
    SCOPED_TRACE(hint ? "led out by the hint's ghosts" : "flicked out");
    GlobalData::CanPutCoin = false;  // no coins by chance: only the one put under the cat
    ASSERT_TRUE(StartAtBackend(1, 4));
    EnterStage(1, 4);
    // This comes before the solution is read, because the hinted round follows the controller's
    // own solution.
    if (hint) ASSERT_NO_FATAL_FAILURE(SpendAHint());
    // A stage can have several shortest solutions. The hinted round must compare with the one its
    // ghosts show, while the other round may take whichever the solver finds on a copy of the
    // board.
    const std::vector<Board> boards =
        hint ? GameControllerBase::sln()->ToArray()
             : Puzzle::FindSolutionBFS(Board(std::vector<Block>(board().Blocks())))->ToArray();
    ASSERT_GE(boards.size(), 2u);
    // Stops one move short of the end: with five boards, k runs from 1 to 3 and the move to board
    // 4 is left for the cat's exit below.
    for (size_t k = 1; k + 1 < boards.size(); ++k) {
      const int index = boards[k].HighlightIndex();
      if (hint)
        FollowGhost(boards, k);
      else
        Drag(index, Delta(boards[k - 1].Blocks()[index], boards[k].Blocks()[index]));
      ASSERT_TRUE(board().Equals(boards[k])) << "step " << k;
    }
    ASSERT_EQ(boards.back().HighlightIndex(), 0) << "the last move is the cat's";
    const Block cat = board().Blocks()[0];
    // Cells are numbered from 1 along rows of six: a cat at row 2, column 1 gives 2 * 6 + 1 + 1 =
    // 14, the cell under its left half. The coin goes there after the other moves, so only the
    // last one can uncover it.
    Korvi::EventBus::Dispatch(GameEventType::RequestPutCoin, Korvi::Value(cat.Row() * 6 + cat.Column() + 1));
    // Read just before the last move, so the credit checked below is the one coin alone.
    const int coins = Stored()["coin"];
    ASSERT_EQ(GlobalData::GetSearchedCoin(), 0);

    if (hint)
      FollowGhost(boards, boards.size() - 1);
    else
      FlickTheCatOut();
    Pump([&] { return manager->GetOpeningPopup(PopupType::clear) != nullptr; });
    auto* clear = dynamic_cast<PanelClear*>(manager->GetOpeningPopup(PopupType::clear));
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(controller->levelClear, true);
    EXPECT_EQ(PanelClear::StageCoins(), 1) << "the clear popup shows the coin found";
    EXPECT_EQ(Stored()["coin"], coins + 1) << "and the backend credited it";
    // The next round enters the stage again, so this one waits for the input block to end and
    // closes the clear popup first.
    Pump([&] { return !manager->IsBlocked(); }, 200);
    CloseAllPopups();
  }
}

}  // namespace
