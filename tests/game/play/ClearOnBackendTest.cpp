// A database stage started at the local backend, played out by drags along
// the solver's moves and reported: the local record, the totals, the cat's
// friendship, the backend's stars and the clear popup.
#include <gtest/gtest.h>

#include "game/play/HintButton.h"
#include "game/play/PanelHint.h"
#include "game/screens/stage/PanelClear.h"
#include "puzzle/board/Puzzle.h"
#include "shell/storage/UserStorage.h"
#include "shell/tables/TableStage.h"
#include "tests/game/play/BackendPlayFixture.h"

namespace {

using Korvi::GameEventType;
using Korvi::PopupType;

class ClearOnBackendTest : public playtest::BackendPlayTest {};

TEST_F(ClearOnBackendTest, AStagePlayedOutIsRecordedRatedAndReportedThenTheClearPopupOpens) {
  ASSERT_TRUE(StartAtBackend(1, 4));
  ASSERT_EQ(server->PlayerState(kPlayer).value()["gameOpen"], 1);

  EnterStage(1, 4);
  const int cat = UserStorage::CurPlayer();
  const int friendship = UserStorage::GetFriendShip(cat);
  const int starsBefore = server->PlayerState(kPlayer).value()["stars"];
  const int moves = PlayOut();
  ASSERT_GT(moves, 0);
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
  Pump([&] { return !manager->IsBlocked(); }, 200);
  EXPECT_FALSE(manager->IsBlocked()) << "the input block ends when the popup has opened";
}

TEST_F(ClearOnBackendTest, AHintSpentFromTheHintButtonGuidesTheStageOutByItsGhosts) {
  EnterStage(1, 4);
  const int hints = server->PlayerState(kPlayer).value()["hint"];
  ASSERT_GT(hints, 0) << "a new player has hints to spend";
  controller->btnHint->OnClick_Normal();
  StepSeconds(0.5);
  auto* popup = dynamic_cast<PanelHint*>(manager->GetOpeningPopup(PopupType::hint));
  ASSERT_NE(popup, nullptr);
  popup->OnClick_Use();
  Pump([&] { return GameControllerBase::HintMode; });
  ASSERT_TRUE(GameControllerBase::HintMode) << "the spent hint starts the hint mode";
  EXPECT_EQ(server->PlayerState(kPlayer).value()["hint"], hints - 1);
  EXPECT_EQ(controller->btnHint->state(), HintButton::State::Using);
  CloseAllPopups();

  const std::vector<Board> boards = GameControllerBase::sln->ToArray();
  for (size_t k = 1; k < boards.size(); ++k) {
    const engine::Vector2 at = CellCentre(board().Blocks()[boards[k].HighlightIndex()]);
    engine::Input::InjectPointerDown(at);
    StepFrames(1);
    engine::Input::InjectPointerUp(at);
    Settle();
    StepFrames(3);
    ASSERT_TRUE(board().Equals(boards[k])) << "step " << k << " lands on the solution's next board";
  }
  EXPECT_EQ(events.Count(GameEventType::ClearLevel), 1);
  EXPECT_EQ(controller->clearResult, Korvi::GameClearResult::wonderful) << "a clear in the minimum after a hint";
}

}  // namespace
