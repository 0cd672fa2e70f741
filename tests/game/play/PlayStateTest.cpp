// The play of a stage belongs to the game view's controller. A stage played
// with a hint and left for the lobby, then the lobby loaded again (a new game
// view with a new controller, as a new run builds it): the next stage meets
// nothing of the first, neither its board, its block objects, its undo
// records, its hint ghosts nor its solution.
#include <gtest/gtest.h>

#include <vector>

#include "app/LobbyScene.h"
#include "game/play/GameBlockPool.h"
#include "game/play/HintButton.h"
#include "game/play/PanelHint.h"
#include "game/screens/pause/PanelPauseBase.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/AdNetwork.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "tests/game/play/BackendPlayFixture.h"
#include "tests/support/Touches.h"

namespace {

using Korvi::PopupType;
using Korvi::SceneType;

class PlayStateTest : public playtest::BackendPlayTest {
 protected:
  void Tap(const engine::Component* widget) {
    ASSERT_NE(widget, nullptr);
    touches::TapAt(*this, touches::ScreenOf(widget));
  }

  /// The hint button, then the hint popup's use: the stage goes on led by the ghosts.
  void UseAHint() {
    Tap(controller->btnHint->states[static_cast<int>(HintButton::State::Normal)].get());
    StepSeconds(0.5);
    auto* popup = dynamic_cast<PanelHint*>(manager->GetOpeningPopup(PopupType::hint));
    ASSERT_NE(popup, nullptr) << "the hint button opens the hint popup";
    Tap(popup->btnUse.get());
    Pump([] { return GameControllerBase::HintMode(); });
    ASSERT_TRUE(GameControllerBase::HintMode()) << "the spent hint starts the hint mode";
    StepSeconds(0.5);
  }
  /// An interstitial that leaving the stage brought, closed by its close button as a player does.
  void CloseTheAd() {
    engine::AdNetwork& network = engine::AdNetwork::Instance();
    StepSeconds(0.5);
    if (!network.showing()) return;
    const engine::Vector2 close = engine::AdNetwork::CloseButtonPosition();
    touches::TapAt(*this, {engine::kDesignWidth / 2.0f + close.x, engine::kDesignHeight / 2.0f + close.y});
    for (int i = 0; i < 60 && network.showing(); ++i) StepFrames(1);
    ASSERT_EQ(network.showing(), nullptr) << "the advertisement's close button closes it";
  }
  /// A hint ghost stands on the board (the pool keeps a ghost it does not show far off it).
  static bool AGhostShows() {
    const auto& ghosts = GameControllerBase::hintBlock();
    if (!ghosts) return false;
    for (engine::GameObject* ghost : {ghosts->hintObj_2.get(), ghosts->hintObj_3.get()})
      if (ghost && ghost->activeInHierarchy() &&
          (ghost->transform()->position() - GameBlockPool::kHintRestPosition).sqrMagnitude() > 1)
        return true;
    return false;
  }
};

TEST_F(PlayStateTest, AfterTheLobbyIsLoadedAgainTheNextStageMeetsNothingOfAStagePlayedWithAHint) {
  ASSERT_TRUE(StartAtBackend(1, 4));
  EnterStage(1, 4);
  ASSERT_NO_FATAL_FAILURE(UseAHint());
  ASSERT_TRUE(AGhostShows());
  // The first ghost followed by a tap on its block: one move, one undo record.
  const std::vector<Board> first = GameControllerBase::sln()->ToArray();
  ASSERT_GE(first.size(), 3u);
  touches::TapAt(*this, CellCentre(board().Blocks()[first[1].HighlightIndex()]));
  Settle();
  StepFrames(3);
  ASSERT_TRUE(board().Equals(first[1]));
  ASSERT_EQ(GameControllerBase::blockpositionList().size(), 1u);
  const engine::Ref<GameControllerBase> firstController = controller;

  // Escape opens the pause popup; its exit leaves for the stage list.
  touches::PressBack(*this);
  StepSeconds(0.5);
  auto* pause = dynamic_cast<PanelPauseBase*>(manager->GetOpeningPopup(PopupType::pause));
  ASSERT_NE(pause, nullptr) << "the back key in the game view pauses";
  Tap(pause->btnExit.get());
  Pump([&] { return manager->GetCurSceneType() != SceneType::Game; });
  ASSERT_NE(manager->GetCurSceneType(), SceneType::Game);
  ASSERT_NO_FATAL_FAILURE(CloseTheAd());

  engine::SceneManager::LoadScene(LobbyScene::kSceneName);
  StepFrames(2);
  StepSeconds(1);
  ASSERT_FALSE(firstController) << "the controller went with its lobby";
  EXPECT_EQ(GameControllerBase::CurrentBoard(), nullptr) << "no board before a stage is built";
  EXPECT_FALSE(GameControllerBase::HintMode());
  EXPECT_FALSE(GameControllerBase::sln());
  EXPECT_TRUE(GameControllerBase::blockpositionList().empty());
  EXPECT_TRUE(GameControllerBase::gameObjs().empty());

  manager = GameManager::instance();
  ASSERT_NE(manager, nullptr);
  manager->LazyEnter();
  ASSERT_TRUE(StartAtBackend(1, 5));
  EnterStage(1, 5);
  ASSERT_NE(controller, firstController.get());
  const Board fifth = TablePuzzle::instance()->GetPuzzle(TableLevelPack::instance()->GetLevelPack(1), 5);
  EXPECT_TRUE(board().Equals(fifth)) << "the stage's own board, unmoved";
  ASSERT_EQ(GameControllerBase::gameObjs().size(), fifth.Blocks().size());
  for (size_t i = 0; i < fifth.Blocks().size(); ++i) EXPECT_TRUE(Object(static_cast<int>(i))) << "block " << i;
  EXPECT_TRUE(GameControllerBase::blockpositionList().empty()) << "no undo record of the first stage";
  EXPECT_EQ(controller->TotalMove(), 0);
  EXPECT_FALSE(GameControllerBase::HintMode());
  EXPECT_FALSE(GameControllerBase::sln()) << "no solution of the first stage";
  ASSERT_TRUE(GameControllerBase::hintBlock());
  EXPECT_EQ(GameControllerBase::hintBlock()->hintObj_2.get(), manager->GetHintBlock_2()) << "the new pool's ghosts";
  EXPECT_EQ(GameControllerBase::hintBlock()->hintObj_3.get(), manager->GetHintBlock_3());
  EXPECT_FALSE(AGhostShows());

  // A hint here solves this stage from where it stands and shows its ghost.
  ASSERT_NO_FATAL_FAILURE(UseAHint());
  EXPECT_TRUE(GameControllerBase::sln()->ToArray().front().Equals(fifth));
  EXPECT_TRUE(AGhostShows());
}

}  // namespace
