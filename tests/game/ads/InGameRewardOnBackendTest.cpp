// The in-game reward button of the program's own game view, tapped through
// the UI camera while a stage is played against the local backend: the video
// plays on the stand-in ad network, the backend verifies it and sells the ad
// product, and the reward popup shows what was granted.
#include <gtest/gtest.h>

#include "game/ads/InGameRewardAdButton.h"
#include "game/ads/RewardAdClaim.h"
#include "game/screens/stage/PanelHintStageReward.h"
#include "game/views/SceneGame.h"
#include "online/auth/AuthService.h"
#include "platform/sdk/AdNetwork.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "services/ads/AdsManager.h"
#include "shell/data/GameData.h"
#include "shell/run/GlobalData.h"
#include "tests/app/FlowTestSupport.h"

namespace {

using Korvi::PopupType;
using Korvi::PuzzleRewardType;

class InGameRewardOnBackendTest : public flowtest::FlowTest {
 public:
  void SetUp() override {
    FlowTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(BootSignedInToLobby());
  }
  void TearDown() override {
    engine::AdNetwork::Instance().JoinWorkers();
    FlowTest::TearDown();
  }

  /// Enters the game view on level 1's fourth puzzle (one that counts
  /// towards the offer) and waits out the offer's delay.
  InGameRewardAdButton* EnterStageUntilOffered() {
    GlobalData::CurLevelID = 1;
    Manager()->ChangeToGame(TablePuzzle::instance()->GetStartPuzzleID(TableLevelPack::instance()->GetLevelPack(1)) + 3);
    StepSeconds(1);
    for (int i = 0; i < 10 && Manager()->IsPopupOpening(); ++i) {
      Manager()->ClosePopupWithoutTween(Manager()->GetTopPopupType());
      StepSeconds(0.5);
    }
    auto* game =
        dynamic_cast<SceneGame*>(Manager()->sceneChanger->scenes[static_cast<int>(Korvi::SceneType::Game)].get());
    if (!game || !game->inGameRewardAdButton) return nullptr;
    InGameRewardAdButton* button = game->inGameRewardAdButton.get();
    // Coarse frames: the delay is game time, and nothing here needs the fine ones.
    for (int i = 0; i < 4 * (InGameRewardAdButton::SHOW_TIMING_MAX + 2); ++i) {
      if (button->Showing() && AdsManager::instance()->IsRewardVideoAvailable()) break;
      StepSeconds(0.25, 0.25);
    }
    return button;
  }
  int Balance(const char* field) { return server->PlayerState(*AuthService::playerId())->value(field, -1); }
};

TEST_F(InGameRewardOnBackendTest, AWatchedVideoOpensTheRewardPopupWithWhatTheBackendGranted) {
  struct Case {
    const char* name;
    PuzzleRewardType kind;
    engine::AdReward reward;
    const char* field;
    int granted;  // 0: nothing granted, no popup
  } const cases[] = {
      {"a hint", PuzzleRewardType::Hint, engine::AdReward::CountdownEnd, "hint", 1},
      {"coins", PuzzleRewardType::Coin, engine::AdReward::CountdownEnd, "coin", 50},
      {"a video closed before its reward", PuzzleRewardType::Coin, engine::AdReward::Never, "coin", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::AdNetwork::Instance().script(engine::AdFormat::Rewarded).reward = c.reward;
    InGameRewardAdButton* button = EnterStageUntilOffered();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Showing()) << "the offer shows within its delay";
    RewardAdButton* shown = nullptr;
    for (auto& item : button->items)
      if (item.btn && item.btn->gameObject()->activeSelf()) shown = item.btn.get();
    ASSERT_NE(shown, nullptr);
    shown->SetRewardType(c.kind);
    StepFrames(1);
    engine::ui::UIButton* look =
        c.kind == PuzzleRewardType::Hint ? shown->onButtonHint.get() : shown->onButtonCoin.get();
    ASSERT_TRUE(look->gameObject()->activeInHierarchy());
    const int before = Balance(c.field);

    Tap(look);
    ASSERT_TRUE(Pump([] { return engine::AdNetwork::Instance().showing() != nullptr; }));
    StepSeconds(6, 0.25);  // the video's countdown
    engine::AdNetwork::Instance().showing()->PressClose();
    Pump([] { return !RewardAdClaim::Running(); });

    EXPECT_EQ(Balance(c.field) - before, c.granted);
    auto* reward = dynamic_cast<PanelHintStageReward*>(Manager()->GetOpeningPopup(PopupType::hintStageReward));
    if (c.granted == 0) {
      EXPECT_EQ(reward, nullptr) << "nothing granted, nothing shown";
      EXPECT_TRUE(button->Showing()) << "the offer stays";
      continue;
    }
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->rewardType, c.kind);
    EXPECT_EQ(reward->rewardNum, c.granted);
    EXPECT_EQ(reward->lblRewardCount->text(), "+" + std::to_string(c.granted));
    const GameData& data = GameData::instance();
    EXPECT_EQ(c.kind == PuzzleRewardType::Hint ? data.GetHint() : data.GetCoin(), Balance(c.field));
    EXPECT_FALSE(button->Showing()) << "a granted reward takes the offer away";
    Manager()->ClosePopupWithoutTween(PopupType::hintStageReward);
    StepSeconds(0.5);
  }
}

}  // namespace
