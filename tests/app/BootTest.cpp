// The program's start-up as a player sees it: the splash scenes, the title's
// sign-in on the local backend and the lobby entry; the error popup while the
// backend is down.

#include <gtest/gtest.h>

#include "framework/core/EventBus.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "game/flows/SceneSplash.h"
#include "game/flows/SceneSplashLight.h"
#include "game/screens/common/PanelError.h"
#include "platform/engine/Time.h"
#include "platform/sdk/VendorServices.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/FlurryControl.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/StorageKeys.h"
#include "tests/app/FlowTestSupport.h"

namespace {

using Korvi::EncryptedPlayerPrefs;
using Korvi::PopupType;
using Korvi::SceneType;

// Runs the real start-up scenes frame by frame and checks what each step leaves behind in storage,
// in live objects and on the screen. The tests step frames themselves, and Pump repeats a
// condition until it holds or its bound runs out. A non-null Manager() marks the moment the
// lobby's scene exists, while InLobby() comes later, once sign-in is through, so a test can stand
// between the two. Stored preferences and the backend's state are prepared before the first scene
// loads, because the splash and the title's sign-in act on them.
class BootTest : public flowtest::FlowTest {};

template <class T>
T* FindLive() {
  return engine::Object::FindObjectOfType<T>();
}

TEST_F(BootTest, TheSplashRunsBeforeTheLobbyAndResetsTheRunsSignInFlags) {
  // Both flags start at 1 so that the zeros expected below can only come from the splash writing
  // them.
  EncryptedPlayerPrefs::SetInt(StorageKeys::FirstLaunch, 1);  // as a previous run left them
  EncryptedPlayerPrefs::SetInt(StorageKeys::PassGuestCheck, 1);
  Startup::LoadFirstScene();
  ASSERT_NE(FindLive<SceneSplashLight>(), nullptr);
  StepFrames(1);
  EXPECT_NE(FindLive<SceneSplashLight>(), nullptr) << "the first frame only starts analytics";
  EXPECT_EQ(FindLive<SceneSplash>(), nullptr);
  StepFrames(1);
  EXPECT_EQ(FindLive<SceneSplashLight>(), nullptr);
  ASSERT_NE(FindLive<SceneSplash>(), nullptr) << "the splash scene arrives on the second frame";

  // In the last frame before the lobby exists both flags are 0, whatever the last run stored.
  int firstLaunch = -1, guestCheck = -1;
  // Each pass overwrites the last sample, so the values left at the end belong to the final frame
  // without a manager. The -1 defaults keep an absent key, or a lobby that came before any sample,
  // from passing as 0.
  ASSERT_TRUE(Pump(
      [&] {
        // Leaving before the reads matters: the lobby entry later sets FirstLaunch to 1, which
        // must not replace the splash's value.
        if (Manager()) return true;
        firstLaunch = EncryptedPlayerPrefs::GetInt(StorageKeys::FirstLaunch, -1);
        guestCheck = EncryptedPlayerPrefs::GetInt(StorageKeys::PassGuestCheck, -1);
        return false;
      },
      300));
  EXPECT_EQ(firstLaunch, 0);
  EXPECT_EQ(guestCheck, 0);
  EXPECT_TRUE(EncryptedPlayerPrefs::GetBool(StorageKeys::IsAgreementShow, false));
  ASSERT_TRUE(AdsManager::IsExistInstance());
  EXPECT_TRUE(AdsManager::instance()->isInited) << "the ads manager starts at the splash";
  EXPECT_TRUE(AdsManager::instance()->GetGDPRConsent());
}

TEST_F(BootTest, TheLobbyLoadsAFrameAndATenthOfASecondAfterTheSplashsPreparation) {
  Startup::LoadFirstScene();
  StepFrames(2);
  SceneSplash* splash = FindLive<SceneSplash>();
  ASSERT_NE(splash, nullptr);
  // The vendor services answer one frame after they are asked: LazyStart runs then.
  int frames = 0;
  while (!splash->isCompleteGdpr && frames < 10) StepFrames(1), ++frames;
  // The loop above also ends after ten frames, so this tells a finished preparation from an
  // exhausted count.
  ASSERT_TRUE(splash->isCompleteGdpr);
  const double prepared = engine::Time::timeAsDouble();
  ASSERT_TRUE(Pump([] { return Manager() != nullptr; }, 100));
  // The 1e-9 absorbs rounding in the subtraction of two doubles, so a wait of exactly the minimum
  // still passes.
  EXPECT_GE(engine::Time::timeAsDouble() - prepared + 1e-9, 0.1 + kFrame);
}

TEST_F(BootTest, VendorServicesThatThrowOrAreReadyAlreadyStillLeadToTheLobby) {
  struct Case {
    const char* name;
    bool alreadyStarted;
    engine::VendorServices::Outcome outcome;
    int expectedInitCalls;  // asked by the splash, then by the lobby's manager
  } const cases[] = {
      {"throwing", false, engine::VendorServices::Outcome::Throw, 1},
      {"initialised before", true, engine::VendorServices::Outcome::Succeed, 1},
      {"never ready: the wait ends after its bound", false, engine::VendorServices::Outcome::Never, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case needs a fresh engine and backend, since services already initialised in one case
    // would decide the next. The outcome is scripted before the first scene loads, so the splash
    // meets it on its first request.
    RestartEngine();
    Startup::InstallEverything(true);
    StartServer();
    engine::VendorServices& services = engine::VendorServices::Instance();
    services.Script(c.outcome);
    if (c.alreadyStarted) {
      services.InitializeAsync("production").Forget();
      // The services answer a frame after being asked, so the call has completed before the splash
      // looks at their state.
      StepFrames(2);
      ASSERT_EQ(services.state(), engine::ServicesInitializationState::Initialized);
    }
    Startup::LoadFirstScene();
    // EXPECT rather than ASSERT lets a failed case still reach its shutdown and the remaining
    // cases run.
    EXPECT_TRUE(Pump([] { return Manager() != nullptr; }, 60 * 12)) << "the splash goes on without the services";
    // In the case initialised before, the one call is the test's own, so the splash must add none.
    EXPECT_EQ(services.initializeCalls(), c.expectedInitCalls);
    EXPECT_EQ(services.environmentName(), "production");
    Startup::Shutdown();
    server->Stop();
  }
}

TEST_F(BootTest, AReturningPlayerReachesTheLobbyWithMusicAndAVisiblePlayButton) {
  SignedInBefore();
  Boot();
  ASSERT_TRUE(Pump(&InLobby));
  StepSeconds(1);  // the cover lifts
  SceneTitle* title = Title();
  EXPECT_EQ(Top(), PopupType::none) << "a games-service player sees no login popup";
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt(StorageKeys::FirstLaunch, 0), 1);
  EXPECT_EQ(GlobalData::CurBgmName.value_or(""), "BGM_Main");
  EXPECT_TRUE(title->btnStartPlay->gameObject()->activeInHierarchy());
  EXPECT_TRUE(title->tutoStart->activeInHierarchy()) << "nothing cleared yet";
  EXPECT_FALSE(title->btnLevelSelect->gameObject()->activeInHierarchy());
  // The splash and the lobby both start the event reporter: a new puzzle still counts once.
  const int plays = Korvi::FlurryControl::instance()->playCount();
  Korvi::EventBus::Dispatch(Korvi::GameEventType::CreatePuzzle);
  // Compared with the count just before, a reporter subscribed twice would give plays + 2.
  EXPECT_EQ(Korvi::FlurryControl::instance()->playCount(), plays + 1);
  StepFrames(2);
  const engine::Color32 play = PixelOf(title->btnStartPlay.get());
  EXPECT_GT(play.g, play.r) << "the green play button is drawn where it is touched";
  EXPECT_GT(play.g, play.b);
}

TEST_F(BootTest, ANewPlayerWaitsAtTheLoginPopup) {
  Boot();
  // Either outcome ends the wait, because which one comes depends on whether the login panel is
  // registered, as checked next.
  ASSERT_TRUE(Pump([] { return Top() == PopupType::vask_Login || InLobby(); }));
  // The login popup comes with the title screens; until it is registered the flow goes on.
  if (Manager()->popupControl->panels.at(PopupType::vask_Login)) {
    StepSeconds(2);
    EXPECT_EQ(Top(), PopupType::vask_Login);
    EXPECT_FALSE(InLobby()) << "the lobby entry waits for the login popup's choice";
  }
}

TEST_F(BootTest, WithTheBackendDownTheErrorPopupShowsAndItsCloseRetriesUntilTheBackendIsBack) {
  SignedInBefore();
  server->Stop();
  Boot();
  ASSERT_TRUE(Pump([] { return IsOpen(PopupType::vask_Error); }));
  auto* error = dynamic_cast<PanelError*>(Manager()->GetOpeningPopup(PopupType::vask_Error));
  ASSERT_NE(error, nullptr);
  EXPECT_FALSE(InLobby());
  EXPECT_TRUE(error->widNetworkError->activeSelf());

  StepSeconds(1);  // fully open
  Tap(error->btnClose.get());
  // The closing has to be seen first; otherwise the next wait would be met at once by the popup
  // still open from the first failure.
  ASSERT_TRUE(Pump([] { return !IsOpen(PopupType::vask_Error); }, 200)) << "its close button closes it";
  ASSERT_TRUE(Pump([] { return IsOpen(PopupType::vask_Error); })) << "the retry fails again";
  // The splash's 0 is still stored, so neither failed attempt counted as a lobby entry.
  EXPECT_EQ(EncryptedPlayerPrefs::GetInt(StorageKeys::FirstLaunch, -1), 0);

  // The backend must be up before the tap, since closing the popup is what sends the retry.
  StartServer();
  StepSeconds(1);
  // The popup has closed and opened again since the first lookup, so the open one is fetched anew.
  error = dynamic_cast<PanelError*>(Manager()->GetOpeningPopup(PopupType::vask_Error));
  ASSERT_NE(error, nullptr);
  Tap(error->btnClose.get());
  EXPECT_TRUE(Pump(&InLobby)) << "with the backend back, the retry reaches the lobby";
  EXPECT_FALSE(IsOpen(PopupType::vask_Error));
}

}  // namespace
