/*
 * Drives GameService through a transport that keeps its posts and answers them when the test says
 * so, with clocks and connection state set by hand. An answer is checked layer by layer (HTTP
 * status, envelope, code, decoded body, records) and ends in one success or error callback. The
 * tests also cover what the service keeps between calls: the busy state, cached answers, tokens
 * and the reward flags.
 */
#include "online/service/GameService.h"
#include "platform/engine/Log.h"
#include "tests/online/support/OnlineTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace online_test;

class CallLayer : public ClientFixture {
 protected:
  // What one call reported. The counts stand beside the state so that a second or a missing
  // callback shows, not just the last one.
  struct Outcome {
    int successes = 0, errors = 0;
    ResponseState state = ResponseState::OK;
    Json body;
  };
  void Status(Outcome& out) {
    GameService::GetStatus(
        "Mia", [&out](const Json& b) { ++out.successes, out.body = b; },
        [&out](ResponseState s) { ++out.errors, out.state = s; });
  }
};

// `depth` arrays, one inside the other, around 1.
std::string Nested(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

TEST_F(CallLayer, EveryOutcomeMapsToItsResponseState) {
  const std::string ok = ApiCipher::Encode(R"({"x":1})", SettingsKey());
  // The body object is one level: its deepest value may take the other 63.
  struct Case {
    const char* name;
    long status;
    std::string body;
    // The expected state depends on the layer that fails first. HTTP 500 decides although its
    // envelope is valid. "AAAA" is good Base64 but gives 3 bytes, less than a cipher block. A
    // decoded "hello" is a REQUEST_ERROR, while a text that opens like JSON and breaks off is a
    // NETWORK_ERROR.
    ResponseState state;
  } cases[] = {
      {"http 500 with an envelope", 500, Envelope(R"({"x":1})"), ResponseState::NETWORK_ERROR},
      {"html page", 200, "<html><body>gateway</body></html>", ResponseState::NETWORK_ERROR},
      {"json array", 200, "[1,2]", ResponseState::NETWORK_ERROR},
      {"c not an integer", 200, R"({"c":"x","b":")" + ok + "\"}", ResponseState::NETWORK_ERROR},
      {"truncated json", 200, Envelope(R"({"x":1})").substr(0, 20), ResponseState::NETWORK_ERROR},
      {"c 405", 200, R"({"c":405})", ResponseState::ACCESS_DENIED},
      {"c 405 with e", 200, R"({"c":405,"e":"denied"})", ResponseState::ACCESS_DENIED},
      {"c 423", 200, R"({"c":423})", ResponseState::UPDATE_CLIENT},
      {"c -1", 200, R"({"c":-1})", ResponseState::REQUEST_ERROR},
      {"c 404", 200, R"({"c":404})", ResponseState::REQUEST_ERROR},
      {"c 500", 200, R"({"c":500})", ResponseState::SERVER_ERROR},
      {"b missing", 200, R"({"c":0})", ResponseState::REQUEST_ERROR},
      {"b empty", 200, R"({"c":0,"b":""})", ResponseState::REQUEST_ERROR},
      {"b not cipher text", 200, R"({"c":0,"b":"!!not base64!!"})", ResponseState::NETWORK_ERROR},
      {"b partial block", 200, R"({"c":0,"b":"AAAA"})", ResponseState::NETWORK_ERROR},
      {"decoded text not json", 200, Envelope("hello"), ResponseState::REQUEST_ERROR},
      {"decoded array", 200, Envelope("[1]"), ResponseState::NETWORK_ERROR},
      {"decoded broken json", 200, Envelope("{\"x\":"), ResponseState::NETWORK_ERROR},
      {"envelope carries code", 200, R"({"c":0,"code":200,"b":")" + ok + "\"}", ResponseState::REQUEST_ERROR},
      {"success", 200, Envelope(R"({"x":1})"), ResponseState::OK},
      {"body nested to the limit", 200, Envelope("{\"x\":" + Nested(63) + "}"), ResponseState::OK},
      {"body nested past the limit", 200, Envelope("{\"x\":" + Nested(64) + "}"), ResponseState::NETWORK_ERROR},
      {"body nested 100000 deep", 200, Envelope("{\"x\":" + Nested(100000) + "}"), ResponseState::NETWORK_ERROR},
      {"envelope nested 100000 deep", 200, R"({"c":0,"x":)" + Nested(100000) + R"(,"b":")" + ok + "\"}",
       ResponseState::NETWORK_ERROR},
      {"brackets inside texts do not nest", 200, Envelope("{\"x\":\"" + std::string(100, '[') + "\\\"\"}"),
       ResponseState::OK},
      {"success with white space", 200, "  \n" + Envelope(R"({"x":1})") + "\n", ResponseState::OK},
  };
  for (const auto& c : cases) {
    Outcome out;
    Status(out);
    transport->Answer(c.status, c.body);
    EXPECT_EQ(out.successes + out.errors, 1) << c.name;
    // The error callback is what sets state, so it is compared if there was an error; a success
    // counts as OK.
    EXPECT_EQ(out.errors ? out.state : ResponseState::OK, c.state) << c.name;
    EXPECT_FALSE(GameService::isBusy()) << c.name;
  }
  Outcome failed;
  Status(failed);
  transport->Fail("Connection refused");
  EXPECT_EQ(failed.state, ResponseState::NETWORK_ERROR);
}

TEST_F(CallLayer, SuccessKeepsTheEnvelopeWithoutBAndAddsTheBody) {
  GameService::Answer seen;
  GameService::Api("/api/status", std::nullopt, GameService::CreateFormWithToken(RequestBody()),
                   [&](const GameService::Answer& a) { seen = a; });
  transport->Answer(200, Json{{"c", 0}, {"e", "fine"}, {"b", ApiCipher::Encode(R"({"k":"v"})", SettingsKey())}}.dump());
  ASSERT_TRUE(seen);
  EXPECT_FALSE(seen->contains("b"));
  EXPECT_EQ((*seen)["c"], 0);
  EXPECT_EQ((*seen)["e"], "fine");
  EXPECT_EQ((*seen)["body"]["k"], "v");
}

TEST_F(CallLayer, OfflineAnswersAtOnceWithoutSendingOrTouchingBusy) {
  host->online = false;
  Outcome out;
  Status(out);
  // The error has already arrived here although the transport gave no answer: offline, the
  // callback runs inside the call.
  EXPECT_EQ(out.errors, 1);
  EXPECT_EQ(out.state, ResponseState::NETWORK_ERROR);
  EXPECT_TRUE(transport->posts.empty());
  EXPECT_FALSE(GameService::isBusy());
}

TEST_F(CallLayer, BusyLastsUntilTheLastOverlappingCallHasCompleted) {
  Outcome a, b;
  Status(a);
  Status(b);
  EXPECT_TRUE(GameService::isBusy());
  // Answers go to the oldest open request first, so this one belongs to a.
  transport->Answer(200, Envelope("{}"));
  EXPECT_EQ(a.successes, 1);
  EXPECT_TRUE(GameService::isBusy()) << "the second call is still in flight";
  transport->Answer(200, Envelope("{}"));
  EXPECT_FALSE(GameService::isBusy());
}

TEST_F(CallLayer, AThrowingCallbackIsLoggedAndTheCompletionRunsOnce) {
  // Offline answers before Api returns, so a throw there would otherwise reach
  // the screen that asked; polled answers come from the frame's poll.
  struct Case {
    const char* name;
    bool online;
  } cases[] = {{"polled answer", true}, {"offline", false}};
  for (const auto& c : cases) {
    host->online = c.online;
    int runs = 0, threwLogs = 0;
    // Counts the log line that reports a throwing callback. It is the visible trace, since the
    // exception itself does not reach the caller.
    const int listener = engine::Log::AddListener([&](const engine::LogEntry& e) {
      if (e.message.find("threw; the call is complete") != std::string::npos) ++threwLogs;
    });
    EXPECT_NO_THROW(GameService::GetStatus(
        "Mia",
        [&](const Json&) {
          ++runs;
          throw std::runtime_error("screen failed");
        },
        [&](ResponseState) {
          ++runs;
          throw std::runtime_error("screen failed");
        }))
        << c.name;
    if (c.online) transport->Answer(200, Envelope("{}"));
    engine::Log::RemoveListener(listener);
    // Both callbacks count into runs. A value of 2 would mean that a throw in the success callback
    // was taken for a failed call and reported a second time.
    EXPECT_EQ(runs, 1) << c.name;
    EXPECT_EQ(threwLogs, 1) << c.name;
    EXPECT_FALSE(GameService::isBusy()) << c.name;
  }
}

TEST_F(CallLayer, AnAnswerWithOneMalformedRecordIsRefusedWhole) {
  Outcome out;
  Status(out);
  // The money is well formed, but items is null. Applying records as they are read could already
  // have changed the coins by the time items fails.
  transport->Answer(200, Envelope(R"({"money":{"coin":500,"ruby":7},"items":null,"hasAttendReward":1})"));
  EXPECT_EQ(out.state, ResponseState::REQUEST_ERROR);
  EXPECT_EQ(gameData.coin, -1) << "money must not be applied when a later record is refused";
  EXPECT_EQ(gameData.applied, 0);
  EXPECT_FALSE(GameService::hasAttendReward);

  Outcome good;
  Status(good);
  transport->Answer(200, Envelope(R"({"money":{"coin":500,"ruby":7},"items":{"20100":{"amount":4}}})"));
  EXPECT_EQ(good.successes, 1);
  EXPECT_EQ(gameData.coin, 500);
  EXPECT_EQ(gameData.life, 4);
}

TEST_F(CallLayer, FlagsAreTrueOnlyForOneAndAbsentKeysKeepTheirValue) {
  struct Case {
    const char* body;
    bool attend, season;
  } cases[] = {
      {R"({"hasAttendReward":1})", true, false},
      {R"({"money":{"coin":1}})", true, false},
      {R"({"hasAttendReward":2,"hasSeasonResult":"1"})", false, true},
      {R"({"hasSeasonResult":0})", false, false},
  };
  // The order of the cases matters, as the flags carry over: the second body has no attend key and
  // keeps the true of the first. In the third, 2 gives false, but the text "1" counts as one.
  for (const auto& c : cases) {
    Outcome out;
    Status(out);
    transport->Answer(200, Envelope(c.body));
    EXPECT_EQ(GameService::hasAttendReward, c.attend) << c.body;
    EXPECT_EQ(GameService::hasSeasonResult, c.season) << c.body;
  }
}

TEST_F(CallLayer, AttendanceIsReusedUntilFiveSecondsBeforeItsCountdownEnds) {
  host->realtime = 1000.0;
  Json first;
  GameService::GetAttend([&](const Json& b) { first = b; }, [](ResponseState) {});
  transport->Answer(200, Envelope(R"({"curr":{"idx":0,"reward":0,"remainTime":100}})"));
  ASSERT_EQ(first["curr"]["remainTime"], 100);

  // 90 of the 100 seconds have passed, so the answer comes from the cache with 10 left.
  host->realtime = 1090.0;
  Json reused;
  GameService::GetAttend([&](const Json& b) { reused = b; }, [](ResponseState) {});
  EXPECT_TRUE(transport->posts.empty());
  EXPECT_EQ(reused["curr"]["remainTime"], 10);
  // The entry is stamped anew because its remaining time was lowered to 10; with the old stamp the
  // same 90 seconds would be taken off a second time.
  EXPECT_DOUBLE_EQ(GameService::cache().at("/api/attend").realtimeSinceStartup, 1090.0);

  // Five seconds after the new stamp, 5 of the 10 are left, which is the point where the entry is
  // no longer reused.
  host->realtime = 1095.0;
  GameService::GetAttend([](const Json&) {}, [](ResponseState) {});
  EXPECT_EQ(transport->posts.size(), 1u);
  EXPECT_EQ(GameService::cache().count("/api/attend"), 0u) << "the old entry goes before sending";
}

TEST_F(CallLayer, AttendanceWithoutCurrIsNotReusedAndClearCacheForcesARequest) {
  GameService::GetAttend([](const Json&) {}, [](ResponseState) {});
  transport->Answer(200, Envelope(R"({"list":[]})"));
  // No countdown came with the answer, so nothing tells how long it would hold, and a request goes
  // out again.
  GameService::GetAttend([](const Json&) {}, [](ResponseState) {});
  ASSERT_EQ(transport->posts.size(), 1u);
  transport->Answer(200, Envelope(R"({"curr":{"remainTime":1000}})"));
  // Neither an empty path nor another call's path touches the attendance entry; its own path,
  // further down, removes it.
  GameService::ClearCache("");
  GameService::ClearCache("/api/status");
  EXPECT_EQ(GameService::cache().count("/api/attend"), 1u);
  GameService::ClearCache("/api/attend");
  GameService::GetAttend([](const Json&) {}, [](ResponseState) {});
  EXPECT_EQ(transport->posts.size(), 1u);
}

TEST_F(CallLayer, RanksAreReusedForSixtySecondsAndAFailureLeavesNoEntry) {
  host->unix = 5000;
  GameService::GetRanks([](const Json&) {}, [](ResponseState) {});
  transport->Answer(200, Envelope(R"({"total":3})"));
  // Ranks go by the host's unix time: fetched at 5000, they hold through 5059, and at 5060 they
  // are already too old.
  host->unix = 5059;
  int reused = 0;
  GameService::GetRanks([&](const Json& b) { reused += b["total"] == 3; }, [](ResponseState) {});
  EXPECT_EQ(reused, 1);
  EXPECT_TRUE(transport->posts.empty());

  host->unix = 5060;
  ResponseState state = ResponseState::OK;
  GameService::GetRanks([](const Json&) {}, [&](ResponseState s) { state = s; });
  ASSERT_EQ(transport->posts.size(), 1u);
  transport->Answer(200, Envelope("[1]"));
  EXPECT_EQ(state, ResponseState::NETWORK_ERROR);
  EXPECT_EQ(GameService::cache().count("/api/game/rank"), 0u);
  // The failed answer was not stored, so asking again at the same moment sends a new request.
  GameService::GetRanks([](const Json&) {}, [](ResponseState) {});
  EXPECT_EQ(transport->posts.size(), 1u);
}

TEST_F(CallLayer, TokensAreCachedPerPlayerAndAnEmptyTokenIsAskedForAgain) {
  std::string got;
  auto ask = [&](const std::string& id) {
    GameService::GetToken(id, "n", "", [&](const std::string& t) { got = t; }, [](ResponseState) {});
  };
  ask("a");
  transport->Answer(200, Envelope(R"({"token":"TA"})"));
  ask("b");
  // An answer without a token still succeeds, with an empty text, but is not remembered: the last
  // ask for b sends again.
  transport->Answer(200, Envelope(R"({})"));
  EXPECT_EQ(got, "");
  ask("a");
  EXPECT_TRUE(transport->posts.empty());
  EXPECT_EQ(got, "TA");
  EXPECT_EQ(secrets->Get(GameService::PREF_TOKEN).value_or(""), "TA");
  ask("b");
  EXPECT_EQ(transport->posts.size(), 1u);
}

TEST_F(CallLayer, ATokenTheBackendRefusedIsNeverHandedOutAgain) {
  std::string got;
  auto ask = [&] { GameService::GetToken("a", "n", "", [&](const std::string& t) { got = t; }, [](ResponseState) {}); };
  ask();
  transport->Answer(200, Envelope(R"({"token":"DEAD"})"));
  ResponseState state = ResponseState::OK;
  // The refusal arrives on a status call, not on the sign-in, and must still remove the token
  // cached for "a"; otherwise the next ask would hand it out without a request.
  GameService::GetStatus("n", [](const Json&) {}, [&](ResponseState s) { state = s; });
  transport->Answer(200, R"({"c":405})");
  EXPECT_EQ(state, ResponseState::ACCESS_DENIED);

  ask();
  ASSERT_EQ(transport->posts.size(), 1u) << "the sign-in after the refusal asks the backend again";
  transport->Answer(200, Envelope(R"({"token":"NEW"})"));
  EXPECT_EQ(got, "NEW");
  EXPECT_EQ(GameService::token().value_or(""), "NEW");
}

TEST_F(CallLayer, PingsAreThrottledForTenSecondsEvenAfterAFailure) {
  int bodiless = 0;
  // A throttled ping succeeds at once with a null body, which is how bodiless counts it.
  auto ping = [&] { GameService::Ping([&](const Json* b) { bodiless += b == nullptr; }, [](ResponseState) {}); };
  host->realtime = 50.0;
  ping();
  transport->Fail("timed out");
  // The ten seconds run from the ping at 50, although it failed: the one at 53 is held back, the
  // one at 60 is sent.
  host->realtime = 53.0;
  ping();
  EXPECT_EQ(bodiless, 1);
  EXPECT_TRUE(transport->posts.empty());
  host->realtime = 60.0;
  ping();
  EXPECT_EQ(transport->posts.size(), 1u);
}

TEST_F(CallLayer, PurchasesAreRoutedByTheirProductId) {
  struct Case {
    int pid;
    const char* path;
  } cases[] = {
      {10100, "/api/shop/coin/buy"},  {10106, "/api/shop/coin/buy"},  {20103, "/api/shop/item/buy"},
      {20203, "/api/shop/item/buy"},  {20405, "/api/shop/hint/buy"},  {20503, "/api/shop/item/buy"},
      {30240, "/api/game/continue"},  {30500, "/api/game/claim"},     {41025, "/api/shop/prod/buy"},
      {41027, "/api/shop/prod/buy"},  {42000, "/api/shop/prod/buy"},  {42125, "/api/shop/prod/buy"},
  };
  for (const auto& c : cases) {
    GameService::Purchase(c.pid, [](const Json&) {}, [](ResponseState) {});
    ASSERT_EQ(transport->posts.size(), 1u) << c.pid;
    EXPECT_EQ(transport->posts.front().url, std::string("https://backend.test/pc") + c.path) << c.pid;
    // No sign-in took place in this test, so the token field is sent empty.
    EXPECT_EQ(transport->DecodedField("_p"), "token=&pid=" + std::to_string(c.pid));
    // Takes the request off the list, so that front() is the next product's own post.
    transport->Answer(200, Envelope("{}"));
  }
  // Ids beside the known ones and in their gaps, such as 41026 between 41025 and 41027. They end
  // in an error inside the call, without a request to the backend.
  for (int pid : {41026, 10107, 42001, 42100, 0}) {
    ResponseState state = ResponseState::OK;
    GameService::Purchase(pid, [](const Json&) {}, [&](ResponseState s) { state = s; });
    EXPECT_EQ(state, ResponseState::REQUEST_ERROR) << pid;
    EXPECT_TRUE(transport->posts.empty()) << pid;
  }
}

TEST_F(CallLayer, UsesTheConfiguredTimeOut) {
  Outcome out;
  Status(out);
  // The time-out travels with the post itself: 27 seconds, given in milliseconds.
  EXPECT_EQ(transport->posts.front().timeout, std::chrono::milliseconds(27000));
}

}  // namespace
