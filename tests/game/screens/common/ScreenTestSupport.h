#pragma once
// The small lobby of GameTestSupport.h with real popups of the screens
// registered in it, touches through the UI camera onto a widget, the screen's
// pixels, and optionally the local backend on loopback with the client
// pointed at it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/device/EngineUtil.h"
#include "online/service/GameService.h"
#include "platform/engine/DesignSize.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/render/Display.h"
#include "tests/game/GameTestSupport.h"
#include "tests/online/support/OnlineTestSupport.h"

namespace screentest {

class ScreenTest : public gametest::LobbyTest {
 public:
  void SetUp() override {
    LobbyTest::SetUp();
    Korvi::EngineUtil::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    Korvi::EngineUtil::SetUrlOpener(nullptr);
    backend.reset();
    engine::net::Reachability::SetOverride(std::nullopt);
    if (!folder.empty()) std::filesystem::remove_all(folder);
    LobbyTest::TearDown();
  }

  /// The local backend and a signed-in player (call before BuildLobby: it
  /// starts a fresh run).
  void StartBackend() {
    folder = online_test::FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    backend =
        std::make_unique<online_test::LocalBackend>(folder, host, std::make_shared<online_test::FakeRecords>(gameData));
    engine::net::Reachability::SetOverride(true);
    SignIn();
  }
  void SignIn() {
    bool done = false;
    GameService::GetToken(
        host->playerId, "Mia", "", [&](const std::string&) { done = true; }, [&](ResponseState) { done = true; });
    Pump([&] { return done; });
    ASSERT_TRUE(GameService::token().has_value());
  }
  /// Frames of the engine and of the HTTP client until `done`.
  void Pump(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      StepFrames(1);
      engine::net::HttpClient::Main().Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  /// Frames until no backend call is in flight.
  void Settle() {
    Pump([] { return !GameService::isBusy(); });
    StepFrames(2);
  }
  nlohmann::json Player() { return backend->server->PlayerState(host->playerId).value_or(nlohmann::json()); }
  int Requests(const std::string& endpoint) { return backend->server->RequestCount("/api/" + endpoint); }

  /// The lobby with `extra` popups registered before its start-up inits them.
  void BuildWith(const std::vector<std::pair<Korvi::PopupType, PopupBase* (*)(engine::Transform*)>>& extra) {
    BuildLobby(false);
    for (const auto& [type, build] : extra) popups->Register(type, build(Root()));
    StepFrames(2);
    StepSeconds(1);
  }
  engine::Transform* Root() const { return popups->block->transform()->parent(); }

  /// A finger down and up on the centre of `widget`, through the UI camera.
  void Tap(const engine::Component* widget) {
    engine::Vector2 at = ScreenOf(widget);
    engine::Input::InjectPointerDown(at);
    StepFrames(1);
    engine::Input::InjectPointerUp(at);
    StepFrames(1);
  }
  engine::Vector2 ScreenOf(const engine::Component* widget, float dx = 0, float dy = 0) const {
    engine::Vector3 local = Root()->InverseTransformPoint(widget->transform()->position());
    return {engine::kDesignWidth / 2.0f + local.x + dx, engine::kDesignHeight / 2.0f + local.y + dy};
  }
  /// The colour drawn last frame at the centre of `widget`, or that far from it in design pixels.
  engine::Color32 PixelOf(const engine::Component* widget, float dx = 0, float dy = 0) const {
    engine::Vector2 at = ScreenOf(widget, dx, dy);
    return engine::Display::frame().GetPixel32(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  bool IsOpen(Korvi::PopupType type) const { return manager->GetOpeningPopup(type) != nullptr; }

  std::vector<std::string> opened;  // URLs handed to the opener
  std::shared_ptr<online_test::FakeHost> host = std::make_shared<online_test::FakeHost>();
  online_test::FakeGameData gameData;
  std::filesystem::path folder;
  std::unique_ptr<online_test::LocalBackend> backend;
};

}  // namespace screentest
