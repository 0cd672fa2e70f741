/*
 * Runs reward claims against a local backend: a claim shows a video, has the watching verified and
 * buys the ad product, and the tests read the gain from the server's own balance. The fixture
 * starts the backend on a fresh folder, signs the player in and then initialises the ads manager.
 * Waiting for a server reply goes through Pump(), which steps engine frames and polls the HTTP
 * client in turn. Claims run one at a time, so a case must finish before the next begins.
 */
#include "game/ads/RewardAdClaim.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "game/screens/shop/WidgetServerProductBuy.h"
#include "online/service/GameService.h"
#include "platform/engine/PlayerPrefs.h"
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
    // Both callbacks end the wait, so a refused sign-in does not use up all the frames.
    GameService::GetToken(
        host->playerId, "Mia", "", [&](const std::string&) { done = true; }, [&](ResponseState) { done = true; });
    Pump([&] { return done; });
    ASSERT_TRUE(done);
    AdsManager::instance()->Init({{"BANNER", "b"}, {"INTERSTITIAL", "i"}, {"VIDEO", "v"}}, true, false);
  }
  void TearDown() override {
    // The order counts: workers finish while what they may call is still there, and the backend
    // goes before the folder it was built on is deleted.
    engine::AdNetwork::Instance().JoinWorkers();
    backend.reset();
    engine::net::Reachability::SetOverride(std::nullopt);
    std::filesystem::remove_all(folder);
    EngineTest::TearDown();
  }

  // Frames of the engine and of the HTTP client until `done`.
  void Pump(const std::function<bool()>& done, int maxFrames = 3000) {
    // `done` is checked before each frame, so a condition already met costs none. At `maxFrames`
    // the loop ends quietly, so callers assert what they waited for.
    for (int i = 0; i < maxFrames && !done(); ++i) {
      StepFrames(1);
      engine::net::HttpClient::Main().Poll();
      // The pause gives other threads real time to work; bare frames could run through the limit
      // before a reply is there.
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
    // Made before any frame is stepped, while the first claim is still under way, so the refusal
    // has to come inside the call itself.
    RewardAdClaim::Claim(c.type, [&](bool g, const Json&) { refused = !g; });
    EXPECT_TRUE(refused) << "a second claim while one runs is refused at once";

    Pump([] { return engine::AdNetwork::Instance().showing() != nullptr; });
    ASSERT_NE(engine::AdNetwork::Instance().showing(), nullptr);
    // Runs out the countdown, at whose end the reward is reported. In the Never case the same time
    // passes without a report, and closing the ad then ends the claim with nothing granted.
    StepSeconds(6);
    engine::AdNetwork::Instance().showing()->PressClose();
    Pump([&] { return answers > 0; });
    // One more second and a poll after the first answer, to catch a second one.
    StepSeconds(1);
    engine::net::HttpClient::Main().Poll();

    EXPECT_EQ(answers, 1);
    EXPECT_EQ(granted, c.granted > 0);
    EXPECT_EQ(Balance(c.field) - before, c.granted);
    EXPECT_FALSE(RewardAdClaim::Running());
  }
}

// Whatever the network reports twice, a video buys once; and the payload it
// was verified with, kept as the shop keeps it, buys nothing when sent again.
TEST_F(RewardAdClaimTest, ADoubledRewardGrantsOnceAndTheSpentPayloadSentAgainGrantsNothing) {
  struct Case {
    const char* name;
    int rewardReports;
    engine::ReplyTiming events;
  } const cases[] = {
      {"the reward reported once", 1, engine::ReplyTiming::Immediate},
      {"the reward reported twice", 2, engine::ReplyTiming::Immediate},
      {"the reward reported twice from a worker", 2, engine::ReplyTiming::OtherThread},
  };
  const int pid = RewardAdClaim::ProductId(PuzzleRewardType::Hint);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::AdScript& script = engine::AdNetwork::Instance().script(engine::AdFormat::Rewarded);
    script.rewardReports = c.rewardReports;
    script.events = c.events;
    const int before = Balance("hint");
    int answers = 0, watched = 0;
    bool granted = false;
    RewardAdClaim::Steps steps;
    // Keeps the payload under the shop's key, so that it can be sent again below once it is spent.
    steps.prepared = [](const std::string& payload) {
      engine::PlayerPrefs::SetString(WidgetServerProductBuy::PREF_PAYLOAD_ADS, payload);
    };
    steps.watched = [&] { ++watched; };
    RewardAdClaim::ClaimProduct(pid, std::move(steps),
                                [&](bool g, ResponseState, const Json&) { ++answers, granted = g; });
    Pump([] { return engine::AdNetwork::Instance().showing() != nullptr; });
    ASSERT_NE(engine::AdNetwork::Instance().showing(), nullptr);
    StepSeconds(6);
    // Brings in the reports made on a worker before the ad is closed, so that the close cannot
    // overtake the reward.
    engine::AdNetwork::Instance().JoinWorkers();
    engine::AdNetwork::Instance().showing()->PressClose();
    Pump([&] { return answers > 0; });
    StepSeconds(1);
    engine::net::HttpClient::Main().Poll();
    ASSERT_EQ(answers, 1);
    EXPECT_TRUE(granted);
    EXPECT_EQ(watched, 1) << "one verify";
    EXPECT_EQ(Balance("hint") - before, 1);

    const std::string spent = engine::PlayerPrefs::GetString(WidgetServerProductBuy::PREF_PAYLOAD_ADS);
    ASSERT_FALSE(spent.empty());
    // Both start as OK, so that an accepted call, whose callback leaves them alone, fails the
    // comparison with REQUEST_ERROR.
    ResponseState verify = ResponseState::OK, purchase = ResponseState::OK;
    bool verified = false, bought = false;
    GameService::VerifyAds(
        pid, spent, [&] { verified = true; }, [&](ResponseState s) { verify = s, verified = true; });
    // The purchase waits for this answer; sent together, it could be refused merely for arriving
    // before the verify.
    Pump([&] { return verified; });
    GameService::Purchase(
        pid, [&](const Json&) { bought = true; }, [&](ResponseState s) { purchase = s, bought = true; });
    Pump([&] { return bought; });
    EXPECT_EQ(verify, ResponseState::REQUEST_ERROR) << "a spent payload is refused";
    EXPECT_EQ(purchase, ResponseState::REQUEST_ERROR) << "nothing verified is left to buy with";
    EXPECT_EQ(Balance("hint") - before, 1);
  }
}

TEST_F(RewardAdClaimTest, OfflineNothingIsVerifiedOrBought) {
  // Only the host reports being offline here; the reachability forced in SetUp() stays true.
  host->online = false;
  const int before = Balance("hint");
  int answers = 0;
  // Starts as true, so the false expected below must come from the answer.
  bool granted = true;
  RewardAdClaim::Claim(PuzzleRewardType::Hint, [&](bool g, const Json&) { ++answers, granted = g; });
  Pump([&] { return answers > 0; });
  // Leaves time for a late video to appear or a second answer to come.
  StepSeconds(6);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(granted);
  EXPECT_EQ(Balance("hint"), before);
  EXPECT_EQ(engine::AdNetwork::Instance().showing(), nullptr);
}

}  // namespace
