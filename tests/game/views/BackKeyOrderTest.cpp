// What lies on top takes the touches and the back key, in the program itself
// on the local backend: a tutorial overlay lies over the game view and under
// every popup, and a full-screen ad over everything.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/play/GameControllerBase.h"
#include "game/play/TutorialCoin.h"
#include "game/play/TutorialHint.h"
#include "game/screens/pause/PanelPauseBase.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UIWidget.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "services/ads/AdsManager.h"
#include "shell/core/SceneType.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "tests/app/FlowTestSupport.h"

namespace {

using Korvi::PopupType;
using Korvi::SceneType;

bool Under(const engine::Transform* t, const engine::Transform* root) {
  for (; t; t = t->parent())
    if (t == root) return true;
  return false;
}

class BackKeyOrderTest : public flowtest::FlowTest {
 public:
  void SetUp() override {
    FlowTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(BootSignedInToLobby());
  }

  /// The game view on stage `stage` of the first level, as the stage list enters it.
  GameControllerBase* EnterFirstLevelStage(int stage) {
    GlobalData::CurLevelID = 1;
    Manager()->ChangeToGame(TablePuzzle::instance()->GetStartPuzzleID(TableLevelPack::instance()->GetLevelPack(1)) +
                            stage - 1);
    if (!Pump([] { return Manager()->GetCurSceneType() == SceneType::Game; })) return nullptr;
    StepSeconds(1);
    return Manager()->gameController.get();
  }
  static bool Up(TutorialBase* overlay) { return overlay && overlay->gameObject()->activeInHierarchy(); }
  /// Does a touch at the centre of `button` reach it (nothing drawn above it takes the touch)?
  static bool Reaches(const engine::ui::UIButton* button) {
    engine::ui::UIWidget* hit = engine::ui::UICamera::Raycast(ScreenOf(button));
    return hit && Under(hit->transform(), button->transform());
  }
};

// Overlay x popup x back key. Each row brings an overlay up on its stage, opens
// the row's popup (or none) as the game may while the overlay is up, and
// presses the back key once.
TEST_F(BackKeyOrderTest, TheBackKeyActsOnWhatLiesOnTopAndAPopupOverAnOverlayTakesItsTouches) {
  enum class Overlay { none, hint, coin };
  struct Case {
    const char* name;
    Overlay overlay;
    PopupType popup;  // none: no popup
    PopupType topAfterBack;
    bool overlayAfterBack;
  } const cases[] = {
      {"no overlay, no popup: the pause popup opens", Overlay::none, PopupType::none, PopupType::pause, false},
      {"hint overlay, no popup: the overlay closes", Overlay::hint, PopupType::none, PopupType::none, false},
      {"coin overlay, no popup: the overlay closes", Overlay::coin, PopupType::none, PopupType::none, false},
      {"hint overlay, pause popup: the popup closes", Overlay::hint, PopupType::pause, PopupType::none, true},
      {"hint overlay, error popup: nothing (it cannot be closed)", Overlay::hint, PopupType::vask_Error,
       PopupType::vask_Error, true},
      {"no overlay, pause popup: the popup closes", Overlay::none, PopupType::pause, PopupType::none, false},
  };
  GameControllerBase* controller = EnterFirstLevelStage(2);
  ASSERT_NE(controller, nullptr);
  // The second stage brings the hint overlay up by itself, once per install.
  ASSERT_TRUE(Pump([&] { return Up(controller->tutorialHint.get()); }, 300));
  ASSERT_TRUE(UserStorage::HintTutorial());
  controller->tutorialHint->OnClick_Close();
  StepSeconds(0.5);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TutorialBase* overlay = c.overlay == Overlay::hint   ? static_cast<TutorialBase*>(controller->tutorialHint.get())
                            : c.overlay == Overlay::coin ? static_cast<TutorialBase*>(controller->tutorialCoin.get())
                                                         : nullptr;
    if (overlay) overlay->Show();
    StepSeconds(0.5);
    if (c.popup == PopupType::pause) controller->OpenPausePanel();
    if (c.popup != PopupType::none && c.popup != PopupType::pause) Manager()->OpenPopup(c.popup);
    StepSeconds(1);
    ASSERT_EQ(Top(), c.popup);
    ASSERT_EQ(Up(overlay), overlay != nullptr);
    SaveFrame(std::string("order-") + c.name);

    if (auto* pause = dynamic_cast<PanelPauseBase*>(Manager()->GetOpeningPopup(PopupType::pause))) {
      // Drawn over the overlay, the popup's buttons take their touches.
      EXPECT_TRUE(Reaches(pause->btnResume.get())) << "the pause popup's resume button takes its touch";
      const engine::Color32 drawn = PixelOf(pause->btnResume.get());
      if (overlay) {
        overlay->gameObject()->SetActive(false);
        engine::RenderPipeline::RenderFrame();
        EXPECT_EQ(PixelOf(pause->btnResume.get()), drawn) << "the overlay's shade lies over the popup";
        overlay->gameObject()->SetActive(true);
        engine::RenderPipeline::RenderFrame();
      }
    }

    PressBack();
    StepSeconds(1);
    EXPECT_EQ(Top(), c.topAfterBack);
    EXPECT_EQ(Up(overlay), c.overlayAfterBack);
    EXPECT_EQ(Manager()->GetCurSceneType(), SceneType::Game);

    // Back to a free game view for the next row.
    for (int i = 0; i < 5 && Top() != PopupType::none; ++i) {
      Manager()->ClosePopupWithoutTween(Top());
      StepSeconds(0.5);
    }
    if (Up(overlay)) overlay->OnClick_Close();
    StepSeconds(0.5);
  }
}

TEST_F(BackKeyOrderTest, APopupOverTheHintOverlayIsClosedByATouchOnItsButton) {
  GameControllerBase* controller = EnterFirstLevelStage(2);
  ASSERT_NE(controller, nullptr);
  ASSERT_TRUE(Pump([&] { return Up(controller->tutorialHint.get()); }, 300));
  controller->OpenPausePanel();
  StepSeconds(1);
  auto* pause = dynamic_cast<PanelPauseBase*>(Manager()->GetOpeningPopup(PopupType::pause));
  ASSERT_NE(pause, nullptr);
  Tap(pause->btnResume.get());
  StepSeconds(1);
  EXPECT_EQ(Top(), PopupType::none) << "the resume button took the touch";
  EXPECT_TRUE(Up(controller->tutorialHint.get())) << "the overlay under it stays";
  Tap(controller->tutorialHint->btnClose.get());
  StepSeconds(0.5);
  EXPECT_FALSE(Up(controller->tutorialHint.get()));
}

// The back key during each full-screen ad, over a popup that it would close
// and over the title, where it would open the exit popup.
TEST_F(BackKeyOrderTest, AFullScreenAdTakesTheBackKeyAndItsOwnCloseStillEndsIt) {
  struct Case {
    const char* name;
    engine::AdFormat format;
    bool overPause;  // in the game view over the pause popup, else on the free title
  } const cases[] = {
      {"interstitial over the title", engine::AdFormat::Interstitial, false},
      {"rewarded video over the title", engine::AdFormat::Rewarded, false},
      {"interstitial over the pause popup", engine::AdFormat::Interstitial, true},
      {"rewarded video over the pause popup", engine::AdFormat::Rewarded, true},
  };
  engine::AdNetwork& network = engine::AdNetwork::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.overPause) {
      GameControllerBase* controller = EnterFirstLevelStage(4);
      ASSERT_NE(controller, nullptr);
      for (int i = 0; i < 5 && Top() != PopupType::none; ++i) {
        Manager()->ClosePopupWithoutTween(Top());
        StepSeconds(0.5);
      }
      controller->OpenPausePanel();
      StepSeconds(1);
      ASSERT_EQ(Top(), PopupType::pause);
    } else {
      ASSERT_EQ(Manager()->GetCurSceneType(), SceneType::title);
      ASSERT_EQ(Top(), PopupType::none);
    }
    const SceneType scene = Manager()->GetCurSceneType();
    const PopupType beneath = Top();

    auto answers = std::make_shared<int>(0);
    AdsManager::OnEnd heard = [answers](bool) { ++*answers; };
    if (c.format == engine::AdFormat::Interstitial)
      AdsManager::instance()->ShowInterstitial(heard);
    else
      AdsManager::instance()->ShowRewardVideo(heard);
    ASSERT_TRUE(Pump([&] { return network.showing() != nullptr; }, 600)) << "the ad opens";
    ASSERT_TRUE(Pump([] { return Top() != PopupType::adLoading; }, 120));
    StepSeconds(0.5);

    PressBack();
    StepSeconds(0.5);
    EXPECT_NE(network.showing(), nullptr) << "the ad stays up";
    EXPECT_EQ(Top(), beneath) << "nothing beneath the ad changed";
    EXPECT_EQ(Manager()->GetCurSceneType(), scene);

    // The ad's own close button ends it, and the back key reaches the game again.
    const engine::Vector2 close = engine::AdNetwork::CloseButtonPosition();
    TapAt({engine::kDesignWidth / 2.0f + close.x, engine::kDesignHeight / 2.0f + close.y});
    ASSERT_TRUE(Pump([&] { return network.showing() == nullptr; }, 60));
    StepSeconds(1);
    EXPECT_EQ(Top(), beneath);
    PressBack();
    StepSeconds(1);
    EXPECT_EQ(Top(), c.overPause ? PopupType::none : PopupType::exitGame) << "the back key acts again";
    for (int i = 0; i < 5 && Top() != PopupType::none; ++i) {
      Manager()->ClosePopupWithoutTween(Top());
      StepSeconds(0.5);
    }
  }
}

}  // namespace
