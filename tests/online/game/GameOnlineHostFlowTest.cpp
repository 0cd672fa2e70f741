// The game's own host against the local backend: what a game-start request
// carries follows the signed-in account and the game's balances.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "online/auth/AuthService.h"
#include "online/game/GameOnline.h"
#include "online/service/ApiTransport.h"
#include "online/service/GameService.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"
#include "platform/sdk/AccountService.h"
#include "platform/sdk/GamesService.h"
#include "platform/sdk/Reply.h"
#include "shell/data/GameData.h"
#include "shell/storage/UserStorage.h"
#include "tests/online/support/OnlineTestSupport.h"
#include "tests/support/EngineFixture.h"

namespace {

using online_test::FakeTransport;

// Sends through the real transport and keeps a copy of every form for reading.
class RecordingTransport : public ApiTransport {
 public:
  explicit RecordingTransport(std::shared_ptr<ApiTransport> inner) : inner_(std::move(inner)) {}
  void Post(const std::string& url, std::string formText, std::chrono::milliseconds timeout,
            Completion completion) override {
    seen.posts.push_back({url, formText, timeout, nullptr});
    inner_->Post(url, std::move(formText), timeout, std::move(completion));
  }
  FakeTransport seen;  // only its decoding of the recorded forms is used

 private:
  std::shared_ptr<ApiTransport> inner_;
};

// "a=1&b=2" as a map.
std::map<std::string, std::string> Pairs(const std::string& text) {
  std::map<std::string, std::string> out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string::npos) end = text.size();
    std::string seg = text.substr(start, end - start);
    std::size_t eq = seg.find('=');
    if (eq != std::string::npos) out[seg.substr(0, eq)] = engine::net::Url::Unescape(seg.substr(eq + 1), false);
    start = end + 1;
  }
  return out;
}

class GameOnlineHostFlow : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    server = online_test::StartBackend(dataDir + "/backend");

    engine::GamesService::Instance().Reset();
    engine::AccountService::DefaultInstance().Reload();
    AuthService::ResetState();
    AuthService::SetDependencyCheck([] { return true; });

    GameOnline::Install("1.2.3");
    recorder =
        std::make_shared<RecordingTransport>(std::make_shared<CurlApiTransport>(engine::net::HttpClient::Main()));
    GameService::Install(nullptr, nullptr, recorder, nullptr);
    GameServiceSettings settings = GameServiceSettings::Load();
    settings.apiHost = server->BaseUrl();
    settings.extraCaFile = server->CertificateFile();
    settings.requestTimeout = std::chrono::milliseconds(3000);
    GameService::Configure(settings);
    GameService::ResetRunState();
  }
  void TearDown() override {
    Until([] { return engine::net::HttpClient::Main().InFlight() == 0; });
    engine::ReplyDispatcher::JoinWorkers();
    engine::ReplyDispatcher::DropHeld();
    AuthService::ResetState();
    GameService::ResetRunState();
    GameService::Install(std::make_shared<DesktopOnlineHost>(), std::make_shared<NoServerRecords>(), nullptr, nullptr);
    UserStorage::SetSaveHook(nullptr);
    AuthService::SetDependencyCheck(nullptr);
    server->Stop();
    EngineTest::TearDown();
  }

  // Frames, with the HTTP client and worker answers polled, until `done`.
  void Until(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      engine::ReplyDispatcher::JoinWorkers();
      engine::net::HttpClient::Main().Poll();
      StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done());
  }
  void Run(engine::Task<> task) {
    Until([&] { return task.IsCompleted(); });
    task.GetResult();
  }
  // With these balances, asks a token for the host's player and starts stage 1-1: the
  // request carries `uid` and the balances, and the backend opens the game for that account.
  void ExpectGameStartCarries(const std::string& uid, int coin, int hint) {
    GameData::instance().SetCoin(coin, true);
    GameData::instance().SetHint(hint, true);
    auto fields = StartGame();
    EXPECT_EQ(fields["uid"], uid);
    EXPECT_EQ(fields["coin"], std::to_string(coin));
    EXPECT_EQ(fields["hint"], std::to_string(hint));
    EXPECT_EQ(server->PlayerState(uid).value_or(online_test::Json())["gameOpen"], 1);
  }
  std::map<std::string, std::string> StartGame() {
    bool done = false;
    GameService::GetToken(
        GameService::host().PlayerId(), "Mia", "", [&](const std::string&) { done = true; },
        [&](ResponseState s) {
          ADD_FAILURE() << "token refused";
          done = true;
        });
    Until([&] { return done; });
    done = false;
    std::size_t index = recorder->seen.posts.size();
    GameService::GameStart(
        1, 1, false, [&](const auto&) { done = true; },
        [&](ResponseState) {
          ADD_FAILURE() << "game start refused";
          done = true;
        });
    Until([&] { return done; });
    auto fields = Pairs(recorder->seen.DecodedField("_p", index));
    fields["uid"] = Pairs(recorder->seen.DecodedField("_u", index))["uid"];
    return fields;
  }

  std::unique_ptr<backend::BackendServer> server;
  std::shared_ptr<RecordingTransport> recorder;
};

TEST_F(GameOnlineHostFlow, AGameStartCarriesTheSignedInAccountAndTheGamesBalancesAcrossASwitch) {
  // An account owned by a games-service player, then a new guest on this device.
  Run(AuthService::Init());
  Run(AuthService::SignIn());
  Run(AuthService::SignInWithGameService(false, nullptr));
  const std::string owner = *AuthService::playerId();
  engine::AccountService::DefaultInstance().SignOut();
  Run(AuthService::SignIn());
  const std::string guest = *AuthService::playerId();
  ASSERT_NE(owner, guest);

  ExpectGameStartCarries(guest, 120, 2);

  // The games-service sign-in switches to the owner's account.
  Run(AuthService::SignInWithGameService(false, nullptr));
  ASSERT_EQ(AuthService::playerId(), owner);
  ExpectGameStartCarries(owner, 75, 6);
}

}  // namespace
