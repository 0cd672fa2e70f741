#pragma once
// BackendPlayTest: the play lobby of PlayTest talking to a local backend on
// loopback, with the player signed in; frames pump the HTTP client too.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "online/service/GameService.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/online/support/OnlineTestSupport.h"

namespace playtest {

class BackendPlayTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    folder = online_test::FreshFolder("BackendPlayTest");
    server = online_test::StartBackend((folder / "backend").string());
    GameServiceSettings settings = GameServiceSettings::Load();
    settings.apiHost = server->BaseUrl();
    settings.extraCaFile = server->CertificateFile();
    settings.requestTimeout = std::chrono::milliseconds(3000);
    GameService::Configure(settings);
    engine::net::Reachability::SetOverride(true);
    bool done = false, ok = false;
    GameService::GetToken(
        kPlayer, "Mia", "",
        [&](const std::string&) {
          done = true;
          ok = true;
        },
        [&](ResponseState) { done = true; });
    Pump([&] { return done; });
    ASSERT_TRUE(ok) << "signed in at the local backend";
  }
  void TearDown() override {
    Pump([] { return engine::net::HttpClient::Main().InFlight() == 0; }, 500);
    server->Stop();
    engine::net::Reachability::SetOverride(std::nullopt);
    std::filesystem::remove_all(folder);
    PlayTest::TearDown();
  }

  // Frames of the engine and of the HTTP client until `done`.
  void Pump(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      StepFrames(1);
      engine::net::HttpClient::Main().Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  /// Opens the game of (level, puzzle) at the backend, as the stage-ready popup does.
  bool StartAtBackend(int level, int puzzle) {
    bool started = false, done = false;
    GameService::GameStart(
        level, puzzle, false,
        [&](const GameService::Json&) {
          started = true;
          done = true;
        },
        [&](ResponseState) { done = true; });
    Pump([&] { return done; });
    return started;
  }

  nlohmann::json Stored() const { return server->PlayerState(kPlayer).value(); }

  static constexpr const char* kPlayer = "player-1";
  std::filesystem::path folder;
  std::unique_ptr<backend::BackendServer> server;
};

}  // namespace playtest
