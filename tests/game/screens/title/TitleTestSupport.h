#pragma once
// The lobby of the game's tests with the title popups registered, the account
// stand-ins fresh, and the backend client pointed at a local backend on a
// loopback port. Buttons are pressed by injected touches at their place on
// screen; Escape by an injected key.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "framework/storage/EncryptedPlayerPrefs.h"
#include "game/screens/common/PanelError.h"
#include "online/auth/AuthService.h"
#include "online/game/GameOnline.h"
#include "online/records/GameServerRecords.h"
#include "online/service/GameService.h"
#include "platform/engine/DesignSize.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/AccountService.h"
#include "platform/sdk/DeepLink.h"
#include "platform/sdk/GamesService.h"
#include "platform/sdk/Reply.h"
#include "shell/storage/StorageKeys.h"
#include "tests/game/GameTestSupport.h"
#include "tests/online/support/OnlineTestSupport.h"

namespace titletest {

class TitleTest : public gametest::LobbyTest {
 public:
  void SetUp() override {
    LobbyTest::SetUp();
    backend::BackendOptions options;
    options.dataDir = dataDir + "/backend";
    options.key = online_test::SettingsKey();
    options.now = [this] { return backendNow.load(); };
    server = std::make_unique<backend::BackendServer>(options);
    server->Start();
    engine::net::Reachability::SetOverride(true);
    engine::GamesService::Instance().Reset();
    engine::AccountService::DefaultInstance().Reload();
    AuthService::ResetState();
    AuthService::SetDependencyCheck([] { return true; });
    GameOnline::Install("1.2.3");
    GameService::Install(nullptr, nullptr, std::make_shared<CurlApiTransport>(engine::net::HttpClient::Main()),
                         nullptr);
    GameServiceSettings settings = GameServiceSettings::Load();
    settings.apiHost = server->BaseUrl();
    settings.extraCaFile = server->CertificateFile();
    settings.requestTimeout = std::chrono::milliseconds(3000);
    GameService::Configure(settings);
    GameService::ResetRunState();
  }
  void TearDown() override {
    Until([] { return engine::net::HttpClient::Main().InFlight() == 0; }, 600, false);
    engine::ReplyDispatcher::JoinWorkers();
    engine::ReplyDispatcher::DropHeld();
    engine::DeepLink::Reset();
    AuthService::ResetState();
    AuthService::SetDependencyCheck(nullptr);
    GameService::ResetRunState();
    GameService::Install(std::make_shared<DesktopOnlineHost>(), std::make_shared<NoServerRecords>(), nullptr, nullptr);
    engine::net::Reachability::SetOverride(std::nullopt);
    server->Stop();
    LobbyTest::TearDown();
  }

  /// The lobby with `register_` run before its start-up (register popups there).
  void Build(const std::function<void(engine::Transform* popupRoot)>& register_) {
    BuildLobby(false);
    engine::Transform* root = title->uiRoot->transform()->parent();
    error = PanelError::Create(root);
    popups->Register(Korvi::PopupType::vask_Error, error);
    register_(root);
    StepFrames(2);
    StepSeconds(1);
  }

  /// Frames, with the HTTP client and worker answers polled, until `done`.
  void Until(const std::function<bool()>& done, int maxFrames = 3000, bool require = true) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      engine::ReplyDispatcher::JoinWorkers();
      engine::net::HttpClient::Main().Poll();
      StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (require) ASSERT_TRUE(done());
  }
  /// Long enough for any opening or closing animation and the view transition.
  void Settle() {
    Until([] { return false; }, 90, false);
  }

  void Run(engine::Task<> task) {
    Until([&] { return task.IsCompleted(); });
    task.GetResult();
  }

  /// A backend account for this device: a guest signed in with its token.
  void SignInGuestWithToken() {
    Run(AuthService::Init());
    Run(AuthService::SignInGuest());
    bool done = false;
    GameService::GetToken(
        *AuthService::playerId(), "Mia", "", [&](const std::string&) { done = true; },
        [&](ResponseState) { done = true; });
    Until([&] { return done; });
  }

  /// A touch down and up at the centre of `widget`'s object.
  void Tap(engine::Component* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->gameObject()->activeInHierarchy()) << widget->gameObject()->name() << " is hidden";
    engine::Transform* root = title->uiRoot->transform()->parent();
    engine::Vector3 at = root->InverseTransformPoint(widget->transform()->position());
    engine::Vector2 screen{engine::kDesignWidth / 2.0f + at.x, engine::kDesignHeight / 2.0f + at.y};
    engine::Input::InjectPointerDown(screen);
    StepFrames(1);
    engine::Input::InjectPointerUp(screen);
    StepFrames(2);
  }

  bool IsOpen(Korvi::PopupType type) const { return manager->GetOpeningPopup(type) != nullptr; }
  static int Pref(const char* key) { return Korvi::EncryptedPlayerPrefs::GetInt(key, -1); }
  online_test::Json Player(const std::string& id) const {
    return server->PlayerState(id).value_or(online_test::Json());
  }

  /// Closes the error popup as the player does.
  void CloseError() {
    Tap(error->btnClose.get());
    Settle();
  }

  /// The backend's wall clock (Unix seconds): 2027-01-15 08:00 UTC at first.
  std::atomic<std::int64_t> backendNow{1'800'000'000};
  std::unique_ptr<backend::BackendServer> server;
  PanelError* error = nullptr;
};

}  // namespace titletest
