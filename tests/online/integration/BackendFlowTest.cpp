#include "online/service/GameService.h"
#include "platform/engine/StaticState.h"
#include "platform/net/HttpClient.h"
#include "tests/online/support/OnlineTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace online_test;

class BackendFlow : public BackendFixture {
 protected:
  // Runs one operation to its end and returns its state (OK on success).
  template <class Start>
  ResponseState Call(Start start, Json* body = nullptr) {
    bool done = false;
    ResponseState state = ResponseState::OK;
    start([&, body](const Json& b) {
      if (body) *body = b;
      done = true;
    }, [&](ResponseState s) {
      state = s;
      done = true;
    });
    RunFrames([&] { return done; });
    EXPECT_TRUE(done) << "the call never completed";
    return state;
  }

  std::string SignIn(const std::string& playerId) {
    host->playerId = playerId;
    std::string token;
    bool done = false;
    GameService::GetToken(playerId, "Mia", "", [&](const std::string& t) { token = t, done = true; },
                          [&](ResponseState) { done = true; });
    RunFrames([&] { return done; });
    return token;
  }

  Json State(const std::string& id) { return server->PlayerState(id).value_or(Json()); }
};

using S = ResponseState;

TEST_F(BackendFlow, PlaysAStageFromTokenToExitAndRecoversFromOneNetworkError) {
  const std::string token = SignIn("p-flow");
  ASSERT_EQ(token.size(), 32u);

  Json status;
  ASSERT_EQ(Call([](auto ok, auto err) { GameService::GetStatus("Mia", ok, err); }, &status), S::OK);
  EXPECT_EQ(gameData.coin, 300);
  EXPECT_EQ(gameData.life, 5);
  EXPECT_TRUE(GameService::hasAttendReward);

  ASSERT_EQ(Call([](auto ok, auto err) { GameService::GameStart(1, 2, false, ok, err); }), S::OK);
  EXPECT_EQ(gameData.life, 4);
  EXPECT_EQ(State("p-flow")["gameOpen"], 1);

  GameFinishFields result;
  result.level = 1, result.stage = 2, result.result = 3, result.move = 7, result.star = 3, result.addedStar = 3;
  result.isFirstClear = true;
  host->searchedCoin = 4;
  host->balances.coin = 300;
  server->InjectFault(backend::Fault::DropConnection);
  EXPECT_EQ(Call([&](auto ok, auto err) { GameService::GameFinish(result, ok, err); }), S::NETWORK_ERROR);
  EXPECT_EQ(State("p-flow")["stars"], 0) << "a dropped finish changes nothing";
  Json finish;
  ASSERT_EQ(Call([&](auto ok, auto err) { GameService::GameFinish(result, ok, err); }, &finish), S::OK);
  EXPECT_EQ(finish["game"], Json::object());
  EXPECT_EQ(gameData.coin, 304);
  // A second copy of the same finish (its answer lost) is not counted twice.
  ASSERT_EQ(Call([&](auto ok, auto err) { GameService::GameFinish(result, ok, err); }), S::OK);
  EXPECT_EQ(State("p-flow")["stars"], 3);
  EXPECT_EQ(State("p-flow")["coin"], 304);

  ASSERT_EQ(Call([](auto ok, auto err) { GameService::GameExit(ok, err); }), S::OK);
  EXPECT_EQ(State("p-flow")["gameOpen"], 0);
  EXPECT_FALSE(GameService::isBusy());
}

TEST_F(BackendFlow, TokensAreStablePerPlayerAcrossRuns) {
  const std::string first = SignIn("p-stable");
  engine::StaticState::ResetAll();  // a new run
  EXPECT_EQ(SignIn("p-stable"), first);
  EXPECT_NE(SignIn("p-other"), first);
}

TEST_F(BackendFlow, PurchaseAttendanceAndRanksChangeTheStoredBalances) {
  SignIn("p-shop");
  ASSERT_EQ(Call([](auto ok, auto err) { GameService::Purchase(20402, ok, err); }), S::OK);
  EXPECT_EQ(gameData.hint, 6);
  EXPECT_EQ(gameData.coin, 50);
  EXPECT_EQ(State("p-shop")["coin"], 50);
  EXPECT_EQ(Call([](auto ok, auto err) { GameService::Purchase(20402, ok, err); }), S::REQUEST_ERROR)
      << "not enough coins";
  EXPECT_EQ(State("p-shop")["hint"], 6);

  Json attend;
  ASSERT_EQ(Call([](auto ok, auto err) { GameService::GetAttend(ok, err); }, &attend), S::OK);
  EXPECT_EQ(attend["curr"]["reward"], 1);
  EXPECT_EQ(State("p-shop")["coin"], 100);
  GameService::ClearCache(GameService::API_EP_ATTEND);
  ASSERT_EQ(Call([](auto ok, auto err) { GameService::GetAttend(ok, err); }, &attend), S::OK);
  EXPECT_EQ(attend["curr"]["reward"], 0) << "one reward a day";
  EXPECT_EQ(State("p-shop")["coin"], 100);

  Json ranks;
  ASSERT_EQ(Call([](auto ok, auto err) { GameService::GetRanks(ok, err); }, &ranks), S::OK);
  EXPECT_EQ(ranks["total"], 1);
  EXPECT_EQ(ranks["me"]["m"], 1);
}

TEST_F(BackendFlow, VerifyAcceptsOnlyAPayloadItsOwnPrepareIssued) {
  SignIn("p-ads");
  auto verify = [&](const std::string& payload) {
    bool done = false;
    ResponseState state = S::OK;
    GameService::VerifyAds(20400, payload, [&] { done = true; }, [&](ResponseState s) { state = s, done = true; });
    RunFrames([&] { return done; });
    return state;
  };
  EXPECT_EQ(verify("made-up-payload"), S::REQUEST_ERROR);
  EXPECT_EQ(Call([](auto ok, auto err) { GameService::Purchase(20400, ok, err); }), S::REQUEST_ERROR);

  std::string payload;
  bool done = false;
  GameService::PrepareAds(20400, [&](const std::string& p) { payload = p, done = true; },
                          [&](ResponseState) { done = true; });
  RunFrames([&] { return done; });
  ASSERT_FALSE(payload.empty());
  EXPECT_EQ(verify(payload), S::OK);
  EXPECT_EQ(verify(payload), S::REQUEST_ERROR) << "a payload verifies once";
  ASSERT_EQ(Call([](auto ok, auto err) { GameService::Purchase(20400, ok, err); }), S::OK);
  EXPECT_EQ(State("p-ads")["hint"], 4);
  EXPECT_EQ(Call([](auto ok, auto err) { GameService::Purchase(20400, ok, err); }), S::REQUEST_ERROR);
}

TEST_F(BackendFlow, TheBackendRefusesBadRequestsWithoutChangingState) {
  SignIn("p-strict");
  const Json before = State("p-strict");

  // A field that is not a number.
  RequestBody body;
  body.Add("level", "abc").Add("stage", 1).Add("tuto", 0);
  for (const char* b : {"coin", "ruby", "life", "tket", "hint", "tstr"}) body.Add(b, 0);
  GameService::Answer answer;
  bool done = false;
  GameService::Api(GameService::API_EP_GAME_START, std::nullopt, GameService::CreateFormWithToken(body),
                   [&](const GameService::Answer& a) { answer = a, done = true; });
  RunFrames([&] { return done; });
  EXPECT_EQ(GameService::GetResponseState(answer), S::REQUEST_ERROR);

  // An envelope the backend cannot decipher.
  done = false;
  GameService::Form form = GameService::CreateFormWithToken(RequestBody());
  form.back().second = "garbage";
  GameService::Api(GameService::API_EP_GAME_EXIT, std::nullopt, form,
                   [&](const GameService::Answer& a) { answer = a, done = true; });
  RunFrames([&] { return done; });
  EXPECT_EQ(GameService::GetResponseState(answer), S::REQUEST_ERROR);

  // An unknown token.
  engine::StaticState::ResetAll();  // a new run
  EXPECT_EQ(Call([](auto ok, auto err) { GameService::GameStart(1, 1, false, ok, err); }), S::ACCESS_DENIED);

  EXPECT_EQ(State("p-strict"), before);
}

TEST_F(BackendFlow, ANameThatIsNotUtf8IsRefusedAndOneStoredEarlierNeverBreaksTheRankList) {
  SignIn("p-names");
  EXPECT_EQ(Call([](auto ok, auto err) { GameService::GetStatus("Mia\xFF", ok, err); }), S::REQUEST_ERROR);
  EXPECT_EQ(Call([](auto ok, auto err) { GameService::GetStatus("\xC0\xAF", ok, err); }), S::REQUEST_ERROR);
  // A name an older backend stored unchecked.
  server->SeedSeasonScore("p-old", "Old\xFF", 50);
  Json ranks;
  GameService::ClearCache(GameService::API_EP_RANKS);
  ASSERT_EQ(Call([](auto ok, auto err) { GameService::GetRanks(ok, err); }, &ranks), S::OK);
  EXPECT_EQ(ranks["me"]["n"], "Mia") << "the refused requests changed nothing";
  bool seen = false;
  for (const Json& row : ranks["rankTop100"]) seen = seen || row["n"] == "Old\xEF\xBF\xBD";
  EXPECT_TRUE(seen) << "the stored name is answered with its bad byte replaced";
  EXPECT_EQ(Call([](auto ok, auto err) { GameService::GetStatus("Mía 🐱", ok, err); }), S::OK);
}

TEST_F(BackendFlow, AClientWithoutTheBackendCertificateRefusesTheConnection) {
  GameServiceSettings untrusting = settings;
  untrusting.extraCaFile.clear();
  GameService::Configure(untrusting);
  bool done = false;
  ResponseState state = S::OK;
  GameService::GetToken("p-tls", "n", "", [&](const std::string&) { done = true; },
                        [&](ResponseState s) { state = s, done = true; });
  RunFrames([&] { return done; });
  EXPECT_EQ(state, S::NETWORK_ERROR);
  EXPECT_FALSE(server->PlayerState("p-tls")) << "nothing reached the backend";
}

TEST_F(BackendFlow, EachFaultEndsInItsStateWithoutBlockingAFrame) {
  SignIn("p-faults");
  ASSERT_EQ(Call([](auto ok, auto err) { GameService::GetStatus("Mia", ok, err); }), S::OK);
  const Json before = State("p-faults");
  const FakeGameData local = gameData;

  settings.requestTimeout = std::chrono::milliseconds(300);
  GameService::Configure(settings);
  struct Case {
    const char* name;
    backend::Fault fault;
    std::chrono::milliseconds delay;
  } cases[] = {
      {"dropped", backend::Fault::DropConnection, {}},
      {"html", backend::Fault::Html, {}},
      {"truncated", backend::Fault::TruncatedBody, {}},
      {"undecipherable", backend::Fault::UndecipherableBody, {}},
      {"http 500", backend::Fault::Http500, {}},
      // Last: a slow backend still carries the request out after the client gave up.
      {"slow", backend::Fault::Slow, std::chrono::milliseconds(700)},
  };
  for (const auto& c : cases) {
    if (c.fault == backend::Fault::Slow) {
      EXPECT_EQ(State("p-faults"), before) << "no fault changes stored state";
    }
    server->InjectFault(c.fault, 1, c.delay);
    bool done = false;
    ResponseState state = S::OK;
    GameService::GameStart(1, 1, false, [&](const Json&) { done = true; }, [&](ResponseState s) {
      state = s;
      done = true;
    });
    // The call is under way while frames go on: no frame waits for it.
    engine::net::HttpClient::Main().Poll();
    EXPECT_FALSE(done) << c.name;
    EXPECT_TRUE(GameService::isBusy()) << c.name;
    RunFrames([&] { return done; });
    EXPECT_TRUE(done) << c.name;
    EXPECT_EQ(state, S::NETWORK_ERROR) << c.name;
    EXPECT_FALSE(GameService::isBusy()) << c.name;
  }
  EXPECT_EQ(gameData.coin, local.coin);
  EXPECT_EQ(gameData.life, local.life);
  EXPECT_EQ(gameData.applied, local.applied);
}

TEST_F(BackendFlow, AFaultAimedAtOneEndpointWaitsForItAndAnswersItsState) {
  SignIn("p-aimed");
  struct Case {
    const char* name;
    backend::Fault fault;
    int code;
    ResponseState state;
    bool carriedOut;
  } const cases[] = {
      {"unknown token", backend::Fault::Refused, 405, S::ACCESS_DENIED, false},
      {"update client", backend::Fault::Refused, 423, S::UPDATE_CLIENT, false},
      {"conflict", backend::Fault::Refused, 409, S::REQUEST_ERROR, false},
      {"internal", backend::Fault::Refused, 500, S::SERVER_ERROR, false},
      {"answer lost", backend::Fault::AnswerLost, 0, S::NETWORK_ERROR, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Call([](auto ok, auto err) { GameService::GameStart(1, 3, false, ok, err); }), S::OK);
    server->InjectFaultAt("/api/game/exit", c.fault, 1, c.code);
    EXPECT_EQ(Call([](auto ok, auto err) { GameService::GetStatus("Mia", ok, err); }), S::OK) << "another path passes";
    EXPECT_EQ(Call([](auto ok, auto err) { GameService::GameExit(ok, err); }), c.state);
    EXPECT_EQ(State("p-aimed")["gameOpen"], c.carriedOut ? 0 : 1);
    EXPECT_EQ(Call([](auto ok, auto err) { GameService::GameExit(ok, err); }), S::OK) << "the fault struck once";
  }
}

TEST_F(BackendFlow, ARepeatedFinishIsKnownByItsWholeLevelAndStage) {
  SignIn("p-repeat");
  ASSERT_EQ(Call([](auto ok, auto err) { GameService::GameStart(1, 14, false, ok, err); }), S::OK);
  GameFinishFields result;
  result.level = 1, result.stage = 14, result.result = 4, result.move = 9, result.star = 3, result.addedStar = 3;
  ASSERT_EQ(Call([&](auto ok, auto err) { GameService::GameFinish(result, ok, err); }), S::OK);
  ASSERT_EQ(State("p-repeat")["stars"], 3);

  result.stage = 1;  // never started: not a copy of the finish of stage 14
  EXPECT_EQ(Call([&](auto ok, auto err) { GameService::GameFinish(result, ok, err); }), S::REQUEST_ERROR);
  EXPECT_EQ(State("p-repeat")["stars"], 3);
}

}  // namespace

// A finish that the backend never had, or had without its answer reaching the
// device, is sent again at the next start with the fields it was first sent
// with, and the backend counts it once.
TEST_F(BackendFlow, AFinishWhoseAnswerNeverCameIsSentAgainAtTheNextStartAndCountedOnce) {
  struct Case {
    const char* name;
    backend::Fault fault;
  } const cases[] = {{"never reached the backend", backend::Fault::DropConnection},
                     {"answer lost after the backend stored it", backend::Fault::AnswerLost}};
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string player = "p-pending-" + std::to_string(++run);
    SignIn(player);
    ASSERT_EQ(Call([](auto ok, auto err) { GameService::GameStart(1, 1, true, ok, err); }), S::OK);
    const Json before = State(player);
    host->searchedCoin = 7;
    GameFinishFields result;
    result.level = 1, result.stage = 1, result.result = 4, result.move = 6, result.star = 3, result.addedStar = 3;
    result.isFirstClear = true;
    server->InjectFaultAt(GameService::API_EP_GAME_FINISH, c.fault);
    ASSERT_EQ(Call([&](auto ok, auto err) { GameService::GameFinish(result, ok, err); }), S::NETWORK_ERROR);
    const std::string sent = server->LastFields(GameService::API_EP_GAME_FINISH);
    EXPECT_TRUE(GameService::HasPendingFinish());

    // The next run: the coins of that stage are no longer the run's.
    GameService::ResetRunState();
    host->searchedCoin = 0;
    SignIn(player);
    bool done = false;
    GameService::SendPendingFinish([&] { done = true; }, [&](ResponseState s) { ADD_FAILURE() << int(s); });
    RunFrames([&] { return done; });
    ASSERT_TRUE(done);
    EXPECT_EQ(server->LastFields(GameService::API_EP_GAME_FINISH), sent) << "the fields it was first sent with";
    EXPECT_FALSE(GameService::HasPendingFinish());
    const Json after = State(player);
    EXPECT_EQ(after["stars"], before["stars"].get<int>() + 3);
    EXPECT_EQ(after["seasonScore"], before["seasonScore"].get<int>() + 35);
    EXPECT_EQ(after["coin"], before["coin"].get<int>() + 7);
    EXPECT_EQ(after["gameOpen"], 0);
    EXPECT_EQ(gameData.coin, after["coin"]) << "the answer's balances are the device's";

    // Nothing is left to send: a further start sends nothing and counts nothing.
    const int finishes = server->RequestCount(GameService::API_EP_GAME_FINISH);
    done = false;
    GameService::SendPendingFinish([&] { done = true; }, [](ResponseState) {});
    EXPECT_TRUE(done) << "answered at once";
    EXPECT_EQ(server->RequestCount(GameService::API_EP_GAME_FINISH), finishes);
    EXPECT_EQ(State(player)["stars"], after["stars"]);
  }
}

TEST_F(BackendFlow, AnUnsentFinishGoesBeforeTheNextFinishAndARefusedOneIsDropped) {
  SignIn("p-order");
  ASSERT_EQ(Call([](auto ok, auto err) { GameService::GameStart(1, 1, true, ok, err); }), S::OK);
  GameFinishFields first;
  first.level = 1, first.stage = 1, first.result = 4, first.move = 6, first.star = 3, first.addedStar = 3;
  server->InjectFaultAt(GameService::API_EP_GAME_FINISH, backend::Fault::DropConnection);
  ASSERT_EQ(Call([&](auto ok, auto err) { GameService::GameFinish(first, ok, err); }), S::NETWORK_ERROR);
  // The game stays open on the backend: the same stage finished again sends the earlier record first.
  GameFinishFields again = first;
  again.move = 8, again.result = 3, again.star = 2, again.addedStar = 2;
  ASSERT_EQ(Call([&](auto ok, auto err) { GameService::GameFinish(again, ok, err); }), S::OK);
  EXPECT_EQ(State("p-order")["stars"], 3) << "the first finish counted, the second answered as its repeat";
  EXPECT_FALSE(GameService::HasPendingFinish());

  // A record the backend refuses (its game is gone) is dropped, and the next finish goes on.
  ASSERT_EQ(Call([](auto ok, auto err) { GameService::GameStart(1, 2, false, ok, err); }), S::OK);
  GameFinishFields stale = first;
  stale.stage = 9;
  EXPECT_EQ(Call([&](auto ok, auto err) { GameService::GameFinish(stale, ok, err); }), S::REQUEST_ERROR);
  EXPECT_FALSE(GameService::HasPendingFinish()) << "a refusal is not sent again";
  GameFinishFields second = first;
  second.stage = 2, second.isFirstClear = true;
  ASSERT_EQ(Call([&](auto ok, auto err) { GameService::GameFinish(second, ok, err); }), S::OK);
  EXPECT_EQ(State("p-order")["stars"], 6);
}

TEST_F(BackendFlow, ALevelOrItemPurchaseStaysRecordedUntilTheDeviceGivesItOrTheBackendRefusesIt) {
  SignIn("p-buy");
  const int item = 41009, level = 42101;
  server->SetBalances("p-buy", Json{{"coin", 5000}});
  server->InjectFaultAt(GameService::API_EP_BUY_PROD, backend::Fault::AnswerLost);
  EXPECT_EQ(Call([&](auto ok, auto err) { GameService::Purchase(item, ok, err); }), S::NETWORK_ERROR);
  EXPECT_EQ(GameService::PendingPurchases(), std::vector<int>{item});
  const int coins = State("p-buy")["coin"].get<int>();
  ASSERT_LT(coins, 5000) << "the backend took the coins";

  // Asked again, the owned item is answered as bought for nothing.
  GameService::ResetRunState();
  SignIn("p-buy");
  Json body;
  ASSERT_EQ(Call([&](auto ok, auto err) { GameService::Purchase(item, ok, err); }, &body), S::OK);
  EXPECT_EQ(State("p-buy")["coin"], coins);
  EXPECT_EQ(GameService::PendingPurchases(), std::vector<int>{item}) << "kept until the device gives it";
  GameService::ForgetPendingPurchase(item);
  EXPECT_TRUE(GameService::PendingPurchases().empty());

  // A purchase the backend refuses (not enough coins) was never paid: its record goes.
  server->SetBalances("p-buy", Json{{"coin", 0}});
  EXPECT_EQ(Call([&](auto ok, auto err) { GameService::Purchase(level, ok, err); }), S::REQUEST_ERROR);
  EXPECT_TRUE(GameService::PendingPurchases().empty());
}
