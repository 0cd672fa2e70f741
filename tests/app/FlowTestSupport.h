#pragma once
// The program as main() starts it headless, with the local backend on a
// loopback port and the client pointed at it: the splash, the lobby and the
// title's flow run for real. Touches go through the UI camera onto widgets.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/Startup.h"
#include "game/manager/GameManager.h"
#include "game/screens/title/PanelLanguage.h"
#include "game/screens/title/PanelOption.h"
#include "game/views/SceneTitle.h"
#include "online/auth/AuthService.h"
#include "online/service/GameService.h"
#include "platform/engine/DesignSize.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/render/Display.h"
#include "platform/sdk/AccountService.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/GamesService.h"
#include "platform/widgets/UIToolkit.h"
#include "shell/tables/TableStage.h"
#include "tests/online/support/OnlineTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Touches.h"

namespace flowtest {

class FlowTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    engine::ui::UIToolkit::Install(true);
    // The account and games services live for the process: start them as a fresh install.
    engine::GamesService::Instance().Reset();
    engine::AccountService::DefaultInstance().Reload();
    Startup::InstallEverything(true);
    engine::net::Reachability::SetOverride(true);
    StartServer();
  }
  void TearDown() override {
    Pump([] { return engine::net::HttpClient::Main().InFlight() == 0; }, 500);
    engine::AdNetwork::Instance().JoinWorkers();
    Startup::Shutdown();
    if (server) server->Stop();
    engine::net::Reachability::SetOverride(std::nullopt);
    EngineTest::TearDown();
  }

  /// The local backend under the data folder, and the client pointed at it.
  void StartServer() {
    server = online_test::StartBackend(dataDir + "/backend");
    PointClientAtServer();
  }
  void PointClientAtServer() {
    GameServiceSettings settings = GameServiceSettings::Load();
    settings.apiHost = server->BaseUrl();
    settings.extraCaFile = server->CertificateFile();
    settings.requestTimeout = std::chrono::milliseconds(3000);
    GameService::Configure(settings);
  }

  /// The program stopped and started again on the same data folder, as a
  /// player's second launch; the backend runs on (or stays down) as it was.
  void Relaunch() {
    Pump([] { return engine::net::HttpClient::Main().InFlight() == 0; }, 500);
    Startup::Shutdown();
    RestartEngine();
    engine::ui::UIToolkit::Install(true);
    Startup::InstallEverything(true);
    engine::net::Reachability::SetOverride(true);
    PointClientAtServer();
  }

  /// A games-service account left signed in by an earlier launch.
  static void SignedInBefore() {
    engine::GamesService& games = engine::GamesService::Instance();
    games.Authenticate([](engine::SignInStatus) {});
    std::string code;
    games.RequestServerSideAccess(false, [&code](std::string issued) { code = std::move(issued); });
    bool signedIn = false;
    engine::AccountService::DefaultInstance().SignInWithCredential(
        engine::AccountService::GamesServiceCredential(code),
        [&signedIn](engine::AccountResult r) { signedIn = r.user && !r.user->isAnonymous; });
    ASSERT_TRUE(signedIn);
  }

  /// Frames of the engine (the HTTP client polls in them) until `done`, with
  /// a little real time for the sockets between frames.
  bool Pump(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      StepFrames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return done();
  }

  /// The program's first scene; frames until the lobby's title shows.
  void Boot() {
    Startup::LoadFirstScene();
    ASSERT_TRUE(Pump([] { return Title() != nullptr; }, 600));
  }

  /// Boot, then frames until the lobby's entry has run and its cover lifted.
  void EnterLobby() {
    Boot();
    ASSERT_TRUE(Pump(&InLobby));
    StepSeconds(1);
  }

  /// A player of an earlier launch past the first stage, in the lobby: the title shows its cats and levels buttons.
  void BootPastTheFirstStageToLobby() {
    SignedInBefore();
    EnterLobby();
    TableStage::instance()->SetStageClear(1, 1, 3, 10, Korvi::GameClearResult::perfect);
    ASSERT_TRUE(EnterTitleAgain());
  }

  /// A player of an earlier launch, booted into the lobby and settled there.
  void BootSignedInToLobby() {
    SignedInBefore();
    EnterLobby();
  }

  /// Enters the title again and waits for its lobby entry (the status brings the backend's balances).
  bool EnterTitleAgain() {
    Manager()->ChangeTo(Korvi::SceneType::title);
    StepSeconds(1);
    const bool entered = Pump(&InLobby);
    StepSeconds(1);
    return entered;
  }

  static GameManager* Manager() { return GameManager::instance(); }
  static SceneTitle* Title() {
    GameManager* manager = GameManager::instance();
    if (!manager || !manager->sceneChanger || manager->sceneChanger->scenes.empty()) return nullptr;
    return dynamic_cast<SceneTitle*>(manager->sceneChanger->scenes[0].get());
  }
  /// The lobby entry has shown the title's widgets.
  static bool InLobby() {
    SceneTitle* title = Title();
    return title && !title->hideBeforeLogin.empty() && title->hideBeforeLogin[0]->activeInHierarchy();
  }
  static bool IsOpen(Korvi::PopupType type) { return Manager() && Manager()->GetOpeningPopup(type) != nullptr; }
  static Korvi::PopupType Top() { return Manager() ? Manager()->GetTopPopupType() : Korvi::PopupType::none; }

  /// A finger down and up on the centre of `widget`, through the UI camera.
  void Tap(const engine::Component* widget) { TapAt(ScreenOf(widget)); }
  /// A finger down and up at a screen point (design pixels from the bottom left).
  void TapAt(engine::Vector2 at) { touches::TapAt(*this, at); }
  /// The back key (Escape), down and up.
  void PressBack() { touches::PressBack(*this); }
  static engine::Vector2 ScreenOf(const engine::Component* widget) { return touches::ScreenOf(widget); }
  /// The colour drawn last frame at the centre of `widget`.
  static engine::Color32 PixelOf(const engine::Component* widget) {
    const engine::Vector2 at = ScreenOf(widget);
    return engine::Display::frame().GetPixel32(static_cast<int>(at.x), static_cast<int>(at.y));
  }

  /// Opens the language popup from the options and picks `code` by touches; back at the options.
  void PickLanguage(PanelOption* option, const std::string& code) {
    Tap(option->btnLanguage.get());
    ASSERT_TRUE(Pump([] { return IsOpen(Korvi::PopupType::language); }, 120));
    StepSeconds(1);
    auto* popup = dynamic_cast<PanelLanguage*>(Manager()->GetOpeningPopup(Korvi::PopupType::language));
    ASSERT_NE(popup, nullptr);
    const LanguageButton* pick = nullptr;
    for (const auto& button : popup->btnLanguageList)
      if (button->language == code) pick = button.get();
    ASSERT_NE(pick, nullptr) << "the popup offers " << code;
    Tap(pick->btnLanguage.get());
    StepFrames(2);
    SaveFrame("language-popup-" + code);
    Tap(popup->btnClose.get());
    StepSeconds(1);
    ASSERT_FALSE(IsOpen(Korvi::PopupType::language));
  }

  /// The frame drawn last, written as `<name>.png` into the folder
  /// $CUSHION_FLOW_FRAMES names (nothing without it), for a person to look at.
  static void SaveFrame(const std::string& name) {
    const char* folder = std::getenv("CUSHION_FLOW_FRAMES");
    if (folder && *folder) engine::RenderPipeline::CaptureScreenshot(std::string(folder) + "/" + name + ".png");
  }

  /// Watches the rewarded video now opening to the end of its countdown and
  /// closes it by its close button, as a player does; false when none opens.
  bool WatchVideo() {
    engine::AdNetwork& network = engine::AdNetwork::Instance();
    if (!Pump([&] { return network.showing() != nullptr; })) return false;
    StepSeconds(engine::AdNetwork::kVideoCountdownSeconds + 0.5);
    SaveFrame("video");
    const engine::Vector2 close = engine::AdNetwork::CloseButtonPosition();
    TapAt({engine::kDesignWidth / 2.0f + close.x, engine::kDesignHeight / 2.0f + close.y});
    return Pump([&] { return network.showing() == nullptr; }, 60);
  }

  /// A balance ("coin", "hint", "life", ...) of the signed-in player as the backend holds it.
  int BackendBalance(const char* field) const {
    const auto state = server->PlayerState(AuthService::playerId().value_or(""));
    return state ? state->value(field, -1) : -1;
  }
  /// Sets balances of the signed-in player on the backend.
  void SetBackendBalances(const nlohmann::json& balances) {
    ASSERT_TRUE(server->SetBalances(AuthService::playerId().value_or(""), balances));
  }

  std::unique_ptr<backend::BackendServer> server;
};

}  // namespace flowtest
