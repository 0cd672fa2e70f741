#include "game/ads/RewardAdClaim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "online/service/GameService.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/AdNetwork.h"
#include "services/ads/AdsManager.h"
#include "tests/online/support/OnlineTestSupport.h"
#include "tests/support/EngineFixture.h"

using Korvi::PuzzleRewardType;

namespace {

class RewardAdClaimTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    folder = online_test::FreshFolder("RewardAdClaimTest");
    backend =
        std::make_unique<online_test::LocalBackend>(folder, host, std::make_shared<online_test::FakeRecords>(gameData));
    engine::net::Reachability::SetOverride(true);
    bool done = false;
    GameService::GetToken(
        host->playerId, "Mia", "", [&](const std::string&) { done = true; }, [&](ResponseState) { done = true; });
    Pump([&] { return done; });
    ASSERT_TRUE(done);
    AdsManager::instance()->Init({{"BANNER", "b"}, {"INTERSTITIAL", "i"}, {"VIDEO", "v"}}, true, false);
  }
  void TearDown() override {
    engine::AdNetwork::Instance().JoinWorkers();
    backend.reset();
    engine::net::Reachability::SetOverride(std::nullopt);
    std::filesystem::remove_all(folder);
    EngineTest::TearDown();
  }

  // Frames of the engine and of the HTTP client until `done`.
  void Pump(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      StepFrames(1);
      engine::net::HttpClient::Main().Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  int Balance(const char* field) { return backend->server->PlayerState(host->playerId).value_or(Json())[field]; }

  using Json = nlohmann::ordered_json;
  std::shared_ptr<online_test::FakeHost> host = std::make_shared<online_test::FakeHost>();
  online_test::FakeGameData gameData;
  std::filesystem::path folder;
  std::unique_ptr<online_test::LocalBackend> backend;
};

TEST_F(RewardAdClaimTest, OnlyAWatchedVideoBuysTheAdProductAndTheAnswerComesOnce) {
  struct Case {
    const char* name;
    PuzzleRewardType type;
    engine::AdReward reward;
    const char* field;
    int granted;  // what the balance gains; 0: nothing granted
  } const cases[] = {
      {"a hint", PuzzleRewardType::Hint, engine::AdReward::CountdownEnd, "hint", 1},
      {"coins", PuzzleRewardType::Coin, engine::AdReward::CountdownEnd, "coin", 50},
      {"a video closed before its reward", PuzzleRewardType::Hint, engine::AdReward::Never, "hint", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::AdNetwork::Instance().script(engine::AdFormat::Rewarded).reward = c.reward;
    const int before = Balance(c.field);
    int answers = 0;
    bool granted = false;
    RewardAdClaim::Claim(c.type, [&](bool g, const Json&) { ++answers, granted = g; });
    bool refused = true;
    RewardAdClaim::Claim(c.type, [&](bool g, const Json&) { refused = !g; });
    EXPECT_TRUE(refused) << "a second claim while one runs is refused at once";

    Pump([] { return engine::AdNetwork::Instance().showing() != nullptr; });
    ASSERT_NE(engine::AdNetwork::Instance().showing(), nullptr);
    StepSeconds(6);
    engine::AdNetwork::Instance().showing()->PressClose();
    Pump([&] { return answers > 0; });
    StepSeconds(1);
    engine::net::HttpClient::Main().Poll();

    EXPECT_EQ(answers, 1);
    EXPECT_EQ(granted, c.granted > 0);
    EXPECT_EQ(Balance(c.field) - before, c.granted);
    EXPECT_FALSE(RewardAdClaim::Running());
  }
}

TEST_F(RewardAdClaimTest, OfflineNothingIsVerifiedOrBought) {
  host->online = false;
  const int before = Balance("hint");
  int answers = 0;
  bool granted = true;
  RewardAdClaim::Claim(PuzzleRewardType::Hint, [&](bool g, const Json&) { ++answers, granted = g; });
  Pump([&] { return answers > 0; });
  StepSeconds(6);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(granted);
  EXPECT_EQ(Balance("hint"), before);
  EXPECT_EQ(engine::AdNetwork::Instance().showing(), nullptr);
}

}  // namespace
