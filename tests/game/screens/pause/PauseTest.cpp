/*
 * Drives the pause popup and the retry confirmation through taps, the back key and a test backend,
 * and checks what the player ends up with: stored settings, lives, requests sent and popups left
 * open. Build registers the popup builders and starts logging selected game events; the callbacks
 * given to the popups write to the same log, so one exact comparison covers both content and
 * order. Tests that reach the server call StartBackend, Build and PlayStage in that order. Calls
 * finish asynchronously, so a press is followed by pumping or stepping before its result is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/EventBus.h"
#include "game/screens/common/PanelError.h"
#include "game/screens/pause/PanelPause.h"
#include "game/screens/pause/PanelRetryConfirm.h"
#include "game/screens/stage/VPanelNotEnough.h"
#include "platform/engine/Subscription.h"
#include "platform/sdk/AdNetwork.h"
#include "services/ads/AdsManager.h"
#include "shell/core/GameEventType.h"
#include "shell/data/GameData.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"
#include "tests/game/screens/common/ScreenTestSupport.h"

namespace {

using Korvi::GameEventType;
using Korvi::PopupType;
using Json = GameService::Json;

// These builders share one signature so that Build can list them by popup type; the manager makes
// a popup from its entry.
PopupBase* BuildError(engine::Transform* parent) { return PanelError::Create(parent); }
PopupBase* BuildPause(engine::Transform* parent) { return PanelPause::Create(parent); }
PopupBase* BuildRetry(engine::Transform* parent) { return PanelRetryConfirm::Create(parent); }
PopupBase* BuildLifeShop(engine::Transform* parent) {
  return PopupLayout::Create<VPanelNotEnough>(parent, "vask_ShopLife", 400, 300);
}

class PauseTest : public screentest::ScreenTest {
 public:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  void TearDown() override {
    // Ad workers are joined before the base class takes the fixture apart, so none is still
    // running while that happens.
    engine::AdNetwork::Instance().JoinWorkers();
    ScreenTest::TearDown();
  }
  void Build() {
    BuildWith({{PopupType::vask_Error, &BuildError},
               {PopupType::pause, &BuildPause},
               {PopupType::retryConfirm, &BuildRetry},
               {PopupType::vask_ShopLife, &BuildLifeShop}});
    // Two subscriptions are needed because events with a value have a different callback
    // signature. Both filter by type, since a stray event in the log would break the exact
    // comparisons.
    subscriptions.push_back(
        Korvi::EventBus::Subscribe<GameEventType>(Korvi::Callback<GameEventType>::Anonymous([this](GameEventType t) {
          if (t == GameEventType::OpenPause || t == GameEventType::TryRetry || t == GameEventType::TryMoveReward)
            events.emplace_back(Korvi::ToString(t));
        })));
    subscriptions.push_back(Korvi::EventBus::Subscribe<GameEventType>(
        Korvi::Callback<GameEventType, const Korvi::Value&>::Anonymous([this](GameEventType t, const Korvi::Value& v) {
          if (t == GameEventType::ClickIngameButton) events.push_back("ClickIngameButton " + v.ToString());
        })));
  }
  /// A stage being played on the backend: level 1, stage 2.
  void PlayStage() {
    bool started = false;
    // The failure callback does nothing; a refused start shows up as `started` still being false
    // after the pump.
    GameService::GameStart(
        1, 2, false, [&](const Json&) { started = true; }, [&](ResponseState) {});
    Pump([&] { return started; });
    // A failed ASSERT leaves only this helper: the stage ids below stay unset and the calling test
    // carries on.
    ASSERT_TRUE(started);
    GlobalData::CurLevelID = 1;
    GlobalData::CurPuzzleID = 2;
  }
  PanelPause* OpenPause() {
    auto* pause = manager->Open<PanelPause>(PopupType::pause);
    if (pause)
      pause->Set([this] { events.push_back(IsOpen(PopupType::pause) ? "exit while open" : "exit"); },
                 [this](PopupType) { events.push_back("replay"); });
    StepSeconds(0.5);
    return pause;
  }
  // The cast gives null for a null pointer and for a popup of another class, so callers assert on
  // the result before using it.
  PanelError* Error() { return dynamic_cast<PanelError*>(manager->GetOpeningPopup(PopupType::vask_Error)); }

  std::vector<std::string> events;
};

TEST_F(PauseTest, SwitchesShowTheStoredSettingsOnEveryOpening) {
  Build();
  struct Case {
    bool bgm, sfx, taptic;
  } const cases[] = {
      {true, false, true},
      // The same store again: the presses of the first opening left every switch the other way.
      {true, false, true},
      {false, true, false},
  };
  for (const Case& c : cases) {
    // Prints the settings as digits, for example 101 for sound effects off and the other two on.
    SCOPED_TRACE(std::to_string(c.bgm) + std::to_string(c.sfx) + std::to_string(c.taptic));
    UserStorage::SetBgm(c.bgm);
    UserStorage::SetSFX(c.sfx);
    UserStorage::SetTaptic(c.taptic);
    events.clear();
    PanelPause* pause = OpenPause();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"OpenPause"});
    const std::pair<CustomToggle*, bool> shown[] = {
        {pause->toggleBgm.get(), c.bgm}, {pause->toggleSfx.get(), c.sfx}, {pause->toggleTaptic.get(), c.taptic}};
    for (const auto& [toggle, on] : shown) {
      EXPECT_EQ(toggle->On(), on);
      EXPECT_EQ(toggle->imgOn->activeSelf(), on);
      // Beside its caption, the switch is green when on and grey when off.
      const engine::Color32 drawn = PixelOf(toggle, -60, 0);
      // Grey has about equal red and green, so a lead of more than 40 for green tells the two
      // colours apart without fixing exact shades.
      EXPECT_EQ(drawn.g > drawn.r + 40, on) << int(drawn.r) << "," << int(drawn.g) << "," << int(drawn.b);
    }

    // Each press stores its setting at once; the next opening starts from the store again.
    Tap(pause->toggleBgm.get());
    Tap(pause->toggleSfx.get());
    Tap(pause->toggleTaptic.get());
    EXPECT_EQ(UserStorage::Bgm(), !c.bgm);
    EXPECT_EQ(UserStorage::SFX(), !c.sfx);
    EXPECT_EQ(UserStorage::Taptic(), !c.taptic);
    PressBack();
    StepSeconds(0.5);
    EXPECT_FALSE(IsOpen(PopupType::pause)) << "the back key resumes";
  }
}

TEST_F(PauseTest, ExitLeavesOnTheBackendThenAnInterstitialThenClosesThenRunsTheExitAction) {
  struct Case {
    const char* name;
    bool noAds;
  } const cases[] = {{"no-ads: no interstitial", true}, {"an interstitial first", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartBackend();
    Build();
    PlayStage();
    GameData::instance().ToggleNoAds(c.noAds);
    // The ad manager is set up only for the case that expects an interstitial.
    if (!c.noAds) AdsManager::instance()->Init({{"BANNER", "b"}, {"INTERSTITIAL", "i"}, {"VIDEO", "v"}}, true, false);
    PanelPause* pause = OpenPause();
    ASSERT_NE(pause, nullptr);
    events.clear();

    // A network error: shown, the pause popup stays, closing the error popup repeats the exit.
    backend->server->InjectFault(backend::Fault::DropConnection);
    Tap(pause->btnExit.get());
    Settle();
    StepSeconds(0.5);
    ASSERT_NE(Error(), nullptr);
    EXPECT_EQ(Error()->state, ResponseState::NETWORK_ERROR);
    EXPECT_TRUE(IsOpen(PopupType::pause));
    EXPECT_TRUE(events.empty());
    // The stage is still open on the backend, because the dropped call changed nothing there.
    EXPECT_NE(Player()["gameOpen"].get<int>(), 0);
    Tap(Error()->btnClose.get());
    // Waits for whichever ending the case has: the exit action without ads, or an ad on screen
    // that must be closed before the action runs.
    Pump([&] { return !events.empty() || engine::AdNetwork::Instance().showing() != nullptr; });
    StepFrames(2);
    // The dropped attempt counts too: one failed and one repeated.
    EXPECT_EQ(Requests("game/exit"), 2);
    EXPECT_EQ(Player()["gameOpen"].get<int>(), 0);
    if (!c.noAds) {
      ASSERT_NE(engine::AdNetwork::Instance().showing(), nullptr) << "the interstitial answers as it opens";
      engine::AdNetwork::Instance().showing()->PressClose();
    }
    StepSeconds(1);
    EXPECT_EQ(events, std::vector<std::string>{"exit"}) << "the exit action runs once, after the close";
    EXPECT_FALSE(IsOpen(PopupType::pause));
    EXPECT_FALSE(manager->IsBlocked());
    // Gives the next case a fresh fixture. The test framework calls TearDown once more after the
    // body, so the loop has to end with SetUp to keep the pairs matched.
    TearDown();
    SetUp();
  }
}

TEST_F(PauseTest, ARetryCostsOneLifeThenTellsTheGameToRestart) {
  struct Case {
    const char* name;
    bool fromPause;
  } const cases[] = {{"from the pause popup", true}, {"from the game view's retry button", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartBackend();
    Build();
    PlayStage();
    GameData::instance().ToggleNoAds(true);
    GameData::instance().SetLife(4, 0);
    // Read from the backend before the retry, so the later check measures the difference and does
    // not depend on the starting number.
    const int lives = Player()["life"].get<int>();
    PanelRetryConfirm* retry = nullptr;
    if (c.fromPause) {
      PanelPause* pause = OpenPause();
      Tap(pause->btnReplay.get());
      StepSeconds(0.5);
      retry = dynamic_cast<PanelRetryConfirm*>(manager->GetOpeningPopup(PopupType::retryConfirm));
      ASSERT_NE(retry, nullptr);
      // The pause popup hands its own action to the confirmation. The other path passes null, and
      // the restart has to work the same way.
      EXPECT_TRUE(retry->onRetry != nullptr);
      EXPECT_TRUE(IsOpen(PopupType::pause)) << "the pause popup stays beneath";
    } else {
      retry = manager->Open<PanelRetryConfirm>(PopupType::retryConfirm);
      ASSERT_NE(retry, nullptr);
      retry->Set(nullptr);
      StepSeconds(0.5);
    }
    EXPECT_TRUE(retry->modeNormal->activeSelf());
    EXPECT_FALSE(retry->modeDaily->activeSelf());
    // Drops what opening the popups logged, leaving just the events of the restart itself.
    events.clear();
    Tap(retry->btnRestartNormal.get());
    // Called directly with no frame stepped since the tap, so the first call is still under way. A
    // second request would take another life.
    retry->OnClick_Restart();  // pressed again while the call runs: ignored
    Settle();
    StepSeconds(1);
    EXPECT_EQ(Requests("game/retry"), 1);
    EXPECT_EQ(Player()["life"].get<int>(), lives - 1);
    EXPECT_EQ(events, (std::vector<std::string>{"ClickIngameButton Retry", "TryRetry"}));
    EXPECT_FALSE(IsOpen(PopupType::retryConfirm));
    EXPECT_FALSE(IsOpen(PopupType::pause));
    // The popup object outlives its close, so the pointer can still be read here.
    EXPECT_TRUE(retry->onRetry == nullptr) << "the action ends with the close";
    EXPECT_FALSE(manager->IsBlocked());
    TearDown();
    SetUp();
  }
}

TEST_F(PauseTest, WithoutALifeTheLifeShopOpensOverTheConfirmationAndNothingIsSent) {
  StartBackend();
  Build();
  PlayStage();
  // Sets the client's count alone. No retry request follows, so the check for a life happens
  // before anything goes to the server.
  GameData::instance().SetLife(0, 0);
  auto* retry = manager->Open<PanelRetryConfirm>(PopupType::retryConfirm);
  retry->Set(nullptr);
  StepSeconds(0.5);
  Tap(retry->btnRestartNormal.get());
  StepSeconds(0.5);
  auto* shop = dynamic_cast<VPanelNotEnough*>(manager->GetOpeningPopup(PopupType::vask_ShopLife));
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->closeAfterPurchase);
  EXPECT_TRUE(IsOpen(PopupType::retryConfirm));
  EXPECT_EQ(Requests("game/retry"), 0);
  // The shop has to go first so that the back key reaches the confirmation beneath it.
  manager->ClosePopupWithoutTween(PopupType::vask_ShopLife);
  StepSeconds(0.5);
  PressBack();
  StepSeconds(0.5);
  EXPECT_FALSE(IsOpen(PopupType::retryConfirm)) << "the back key closes it";
}

// Plays the product button's part by calling its two callbacks, PB_CanBuy and PB_OnComplete,
// directly. A completed purchase makes the confirmation send a use request, and the backend's
// answer depends on whether the item is in stock.
TEST_F(PauseTest, AMoveItemBoughtThroughTheProductButtonIsUsedOrItsFailureClosesTheConfirmation) {
  struct Case {
    const char* name;
    bool ownsMove;
    std::vector<std::string> events;
    std::vector<bool> retried;
  } const cases[] = {
      {"a move item in stock", true, {"TryMoveReward"}, {true}},
      {"none left: refused", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartBackend();
    Build();
    // Puts the level screen behind the popup, so the refused case can check that the player is
    // still there afterwards.
    manager->ChangeTo(Korvi::SceneType::SelectLevel);
    StepSeconds(2);
    PlayStage();
    if (c.ownsMove) {
      bool bought = false;
      GameService::Purchase(
          20501, [&](const Json&) { bought = true; }, [&](ResponseState) {});
      // The purchase must have been answered before the popup tries to use the item, or the
      // request would be refused as in the other case.
      Pump([&] { return bought; });
      ASSERT_TRUE(bought);
    }
    auto* retry = manager->Open<PanelRetryConfirm>(PopupType::retryConfirm);
    std::vector<bool> retried;
    retry->Set([&](bool withMove) { retried.push_back(withMove); });
    StepSeconds(0.5);
    events.clear();
    EXPECT_TRUE(retry->PB_CanBuy(DProduct{}));
    // Checked before the successful completion, while the request count is still 0; a request sent
    // by mistake here would show at once.
    retry->PB_OnComplete(DProduct{}, false);  // a failed purchase uses nothing
    EXPECT_EQ(Requests("game/use"), 0);
    // Starts the use request. Until it is answered PB_CanBuy refuses, which keeps a second
    // purchase from starting meanwhile.
    retry->PB_OnComplete(DProduct{}, true);
    EXPECT_FALSE(retry->PB_CanBuy(DProduct{})) << "not while the call runs";
    Settle();
    StepSeconds(0.5);
    EXPECT_EQ(Requests("game/use"), 1);
    if (!c.ownsMove) {
      ASSERT_NE(Error(), nullptr);
      EXPECT_EQ(Error()->state, ResponseState::REQUEST_ERROR);
      EXPECT_TRUE(IsOpen(PopupType::retryConfirm)) << "until the error popup is closed";
      Tap(Error()->btnClose.get());
      StepSeconds(1);
      EXPECT_FALSE(IsOpen(PopupType::vask_Error));
      EXPECT_TRUE(Shown(level)) << "only access denied goes to the title";
    }
    // Holds for both cases: success closes the confirmation by itself, a refusal closes it once
    // the error popup is gone. `retried` then holds one `true` after success and nothing after a
    // refusal.
    EXPECT_FALSE(IsOpen(PopupType::retryConfirm));
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(retried, c.retried);
    EXPECT_FALSE(manager->IsBlocked());
    TearDown();
    SetUp();
  }
}

}  // namespace
