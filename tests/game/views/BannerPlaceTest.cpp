// The ad banner's own place, in the program itself on the local backend: the
// bars along the bottom edge keep every button and caption of every view off
// the banner's strip while it can show, and on the screen when it cannot (the
// player bought no-ads), and only the ad network's overlay draws the banner.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/ads/AdHooks.h"
#include "game/views/SceneSelectLevel.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIPanel.h"
#include "platform/widgets/UIWidget.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/core/SceneType.h"
#include "shell/data/GameData.h"
#include "shell/run/GlobalData.h"
#include "shell/tables/TableStage.h"
#include "tests/app/FlowTestSupport.h"
#include "tests/game/screens/LayoutChecks.h"

namespace {

using Korvi::PopupType;
using Korvi::SceneType;
using layoutcheck::Box;

const Box kScreen{0, 0, static_cast<float>(engine::kDesignWidth), static_cast<float>(engine::kDesignHeight)};
const Box kBanner{0, 0, static_cast<float>(engine::kDesignWidth), static_cast<float>(engine::AdNetwork::kBannerHeight)};

bool Under(const engine::Transform* t, const engine::Transform* root) {
  for (; t; t = t->parent())
    if (t == root) return true;
  return false;
}

Box Intersect(const Box& a, const Box& b) {
  return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right), std::min(a.top, b.top)};
}
bool Empty(const Box& b) { return b.left >= b.right || b.bottom >= b.top; }
bool Inside(const Box& inner, const Box& outer) {
  constexpr float kSlack = 0.5f;
  return inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack &&
         inner.bottom >= outer.bottom - kSlack && inner.top <= outer.top + kSlack;
}

// What a player sees of `w`: its box cut by every clipping panel above it (a
// scroll list's rows below its window are not on the screen at all).
Box SeenBox(const engine::ui::UIWidget* w) {
  Box box = layoutcheck::ScreenBox(w);
  for (const engine::Transform* t = w->transform(); t; t = t->parent())
    if (const auto* panel = t->GetComponent<engine::ui::UIPanel>(); panel && panel->hasClipping())
      box = Intersect(box, layoutcheck::CornersBox(panel->worldCorners(), t));
  return box;
}

bool Moving(const engine::ui::UIWidget* w) {
  for (const engine::Transform* t = w->transform(); t; t = t->parent())
    for (const auto* tween : t->gameObject()->GetComponents<engine::ui::TweenPosition>())
      if (tween->enabled()) return true;
  return false;
}

class BannerPlaceTest : public flowtest::FlowTest {
 public:
  void TearDown() override {
    GameData::instance().ToggleNoAds(false);  // the mirror outlives the run; the next one starts without
    FlowTest::TearDown();
  }
  /// A player whose first stage is cleared (the title shows its cats and levels buttons).
  void EnterAsReturningPlayer(bool noAds) {
    SignedInBefore();
    EnterLobby();
    TableStage::instance()->SetStageClear(1, 1, 3, 10, Korvi::GameClearResult::perfect);
    // Bought elsewhere: the backend's records say so at the next lobby entry, before the banner's time.
    if (noAds) SetBackendBalances({{"noads", 1}});
    ASSERT_TRUE(EnterTitleAgain());
    ASSERT_EQ(GameData::instance().IsPurchasedNoAds(), noAds);
    ASSERT_TRUE(Title()->btnLevelSelect->gameObject()->activeInHierarchy());
  }
  /// Game time until the banner's delay has passed; true when the banner shows.
  bool WaitForBanner() {
    engine::AdNetwork& network = engine::AdNetwork::Instance();
    for (int i = 0; i < 2 * AdHooks::kBannerDelaySeconds + 4 && !network.bannerShown(); ++i) StepSeconds(0.5, 0.1);
    return network.bannerShown() != nullptr;
  }
  void Enter(SceneType view) {
    if (view == SceneType::title) {
      ASSERT_TRUE(EnterTitleAgain());
    } else if (view == SceneType::Game) {
      // A stage past the tutorials, with its board, as the stage list enters it.
      GlobalData::CurLevelID = 1;
      Manager()->ChangeToGame(TablePuzzle::instance()->GetStartPuzzleID(TableLevelPack::instance()->GetLevelPack(1)) +
                              3);
      ASSERT_TRUE(Pump([] { return Manager()->GetCurSceneType() == SceneType::Game; }));
      StepSeconds(1);
    } else if (view == SceneType::SelectStage) {
      Manager()->ChangeToSelectStage(1);
      StepSeconds(1);
    } else {
      Manager()->ChangeTo(view);
      StepSeconds(1);
    }
    // The game's first stage greets with its tutorial popup: the view's own buttons are what is checked.
    for (int i = 0; i < 5 && Top() != PopupType::none; ++i) {
      Manager()->ClosePopupWithoutTween(Top());
      StepSeconds(0.5);
    }
    ASSERT_EQ(Top(), PopupType::none);
    StepSeconds(1);
  }

  /// Every shown button and caption of the views lies on the screen, off the
  /// banner's strip while `banner`, and a touch at a button's centre reaches it.
  void ExpectAllClear(const std::string& where, bool banner) {
    SCOPED_TRACE(where);
    layoutcheck::SaveFrame("banner-" + std::string(banner ? "up-" : "none-") + where);
    engine::GameObject* overlay = engine::GameObject::Find("AdNetwork Overlay");
    int buttons = 0;
    for (engine::ui::UIWidget* w : engine::Object::FindObjectsOfType<engine::ui::UIWidget>()) {
      if (!w->gameObject()->activeInHierarchy() || (overlay && Under(w->transform(), overlay->transform()))) continue;
      auto* button = w->GetComponent<engine::ui::UIButton>();
      if (button && !button->isEnabled()) button = nullptr;  // shown disabled: it takes no touch
      auto* label = dynamic_cast<engine::ui::UILabel*>(w);
      if (!button && !(label && !label->text().empty())) continue;
      if (Moving(w)) continue;  // on its way in (the in-game reward offer slides in from the right)
      const Box seen = SeenBox(w);
      if (Empty(seen)) continue;  // scrolled out of its list's window
      const std::string name = w->gameObject()->name() + (label ? " \"" + label->text() + "\"" : "");
      EXPECT_TRUE(Inside(seen, kScreen)) << name << " runs off the screen (" << seen.left << ", " << seen.bottom
                                         << ") - (" << seen.right << ", " << seen.top << ")";
      if (banner) {
        EXPECT_FALSE(layoutcheck::Overlap(seen, kBanner)) << name << " lies under the banner";
      }
      if (!button) continue;
      ++buttons;
      const engine::Vector2 centre{(seen.left + seen.right) / 2, (seen.bottom + seen.top) / 2};
      engine::ui::UIWidget* hit = engine::ui::UICamera::Raycast(centre);
      EXPECT_TRUE(hit && Under(hit->transform(), button->transform()))
          << name << ": a touch at its centre reaches " << (hit ? hit->gameObject()->name() : "nothing");
    }
    EXPECT_GT(buttons, 0);
  }

  void CheckEveryView(bool banner) {
    for (SceneType view : {SceneType::title, SceneType::SelectLevel, SceneType::SelectStage, SceneType::Game}) {
      ASSERT_NO_FATAL_FAILURE(Enter(view));
      ASSERT_EQ(engine::AdNetwork::Instance().bannerShown() != nullptr, banner);
      ExpectAllClear(std::string(Korvi::ToString(view)), banner);
      if (view == SceneType::SelectLevel) {
        auto* level = dynamic_cast<SceneSelectLevel*>(Manager()->sceneChanger->scenes[1].get());
        ASSERT_NE(level, nullptr);
        level->tabView->Click_Tab(1);
        StepSeconds(1);
        ExpectAllClear("SelectLevel travel", banner);
        level->tabView->Click_Tab(0);
        StepSeconds(0.5);
      }
    }
  }
};

TEST_F(BannerPlaceTest, WithTheBannerUpEveryButtonAndCaptionOfEveryViewLiesClearOfItAndTakesItsTouches) {
  ASSERT_NO_FATAL_FAILURE(EnterAsReturningPlayer(false));
  ASSERT_TRUE(WaitForBanner());
  // Thirty seconds after start, the levels button takes a player's tap.
  Tap(Title()->btnLevelSelect.get());
  EXPECT_TRUE(Pump([] { return Manager()->GetCurSceneType() == SceneType::SelectLevel; }, 300));
  StepSeconds(1);  // the transition's cover lifts
  CheckEveryView(true);
}

TEST_F(BannerPlaceTest, WithoutTheBannerEveryButtonAndCaptionOfEveryViewLiesOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(EnterAsReturningPlayer(true));
  EXPECT_FALSE(WaitForBanner()) << "no banner for a player with no-ads";
  CheckEveryView(false);
}

TEST_F(BannerPlaceTest, BeforeTheFirstClearTheTutorialCaptionLiesClearOfTheBanner) {
  SignedInBefore();
  EnterLobby();
  ASSERT_TRUE(WaitForBanner());
  ASSERT_TRUE(Title()->tutoStart->activeInHierarchy());
  ExpectAllClear("title before the first clear", true);
}

TEST_F(BannerPlaceTest, BuyingNoAdsTakesTheBannerAwayAndLowersTheBottomRowAtOnce) {
  ASSERT_NO_FATAL_FAILURE(EnterAsReturningPlayer(false));
  ASSERT_TRUE(WaitForBanner());
  const float lifted = ScreenOf(Title()->btnLevelSelect.get()).y;
  GameData::instance().ToggleNoAds(true);
  StepFrames(2);
  EXPECT_EQ(engine::AdNetwork::Instance().bannerShown(), nullptr);
  EXPECT_LT(ScreenOf(Title()->btnLevelSelect.get()).y, lifted) << "the row comes down to the edge";
  ExpectAllClear("title after buying no-ads", false);
}

TEST_F(BannerPlaceTest, OnlyTheOverlayDrawsTheBanner) {
  ASSERT_NO_FATAL_FAILURE(EnterAsReturningPlayer(false));
  ASSERT_TRUE(WaitForBanner());
  ASSERT_NO_FATAL_FAILURE(Enter(SceneType::Game));
  engine::GameObject* overlay = engine::GameObject::Find("AdNetwork Overlay");
  ASSERT_NE(overlay, nullptr);
  engine::Transform* strip = overlay->transform()->Find("Banner");
  ASSERT_NE(strip, nullptr);
  // The same moment drawn with the banner and without it: no frame passes between.
  engine::RenderPipeline::RenderFrame();
  const auto with = engine::RenderPipeline::CaptureScreen();
  strip->gameObject()->SetActive(false);
  engine::RenderPipeline::RenderFrame();
  const auto without = engine::RenderPipeline::CaptureScreen();
  strip->gameObject()->SetActive(true);
  int inStrip = 0, elsewhere = 0;
  for (int y = 0; y < with->height(); ++y)
    for (int x = 0; x < with->width(); ++x)
      if (with->GetPixel32(x, y) != without->GetPixel32(x, y))
        ++(y < engine::AdNetwork::kBannerHeight ? inStrip : elsewhere);
  EXPECT_GT(inStrip, 0) << "the banner is drawn across the bottom";
  EXPECT_EQ(elsewhere, 0) << "pixels over the board change with the banner";
}

}  // namespace
