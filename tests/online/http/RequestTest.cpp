#include "online/http/Request.h"
#include "online/http/RequestManager.h"
#include "platform/engine/GameObject.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "tests/online/support/OnlineTestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

using E = Request::HttpError;

TEST(RequestError, TheFirstThreeCharactersNameTheCode) {
  struct Case {
    const char* text;
    E error;
  } cases[] = {{"503 Service Unavailable", E::ServiceUnavailable}, {"40", E::InternalServerError},
               {"abc", E::InternalServerError}, {"", E::Unknown}, {"0", E::Unknown}, {"408", E::RequestTimeout},
               {"401 x", E::Unauthorized}, {"1", E::Offline}, {"404 Not Found", E::InternalServerError}};
  for (const auto& c : cases) EXPECT_EQ(Request::ErrorOf(c.text), c.error) << c.text;
}

class RequestComponent : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    server = online_test::StartBackend(dataDir + "/backend");
    engine::net::HttpClient::Main().SetExtraCaFile(server->CertificateFile());
    engine::net::HttpClient::AttachToFrameLoop();
  }
  void TearDown() override {
    engine::net::Reachability::SetOverride(std::nullopt);
    server->Stop();
    EngineTest::TearDown();
  }
  void FramesUntil(const std::function<bool()>& done, int max = 3000) {
    for (int i = 0; i < max && !done(); ++i) {
      StepFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::size_t LiveRequests() { return RequestManager::instance()->gameObject()->GetComponents<Request>().size(); }

  std::unique_ptr<backend::BackendServer> server;
};

// The connection, the TLS handshake and the exchange go on between polls; the
// completion still runs inside one, on the polling thread.
TEST_F(RequestComponent, AnHttpsExchangeGoesOnBetweenPolls) {
  engine::net::HttpClient client;
  client.SetExtraCaFile(server->CertificateFile());
  engine::net::HttpRequest request;
  request.url = server->BaseUrl() + "/static/promo.json";
  std::optional<engine::net::HttpResponse> seen;
  std::thread::id ranOn;
  client.Send(request, [&](const engine::net::HttpResponse& r) { seen = r, ranOn = std::this_thread::get_id(); });
  client.Poll();
  for (int i = 0; i < 500 && server->RequestCount("/static/promo.json") == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(server->RequestCount("/static/promo.json"), 1) << "the request reached the backend without another poll";
  EXPECT_FALSE(seen) << "a completion runs only inside a poll";
  for (int i = 0; i < 500 && !seen; ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(seen);
  EXPECT_TRUE(seen->ok());
  EXPECT_NE(seen->body.find('{'), std::string::npos);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(RequestComponent, DeliversTrimmedTextAndRemovesItself) {
  std::optional<std::string> text;
  int failures = 0;
  RequestManager::GetText(
      server->BaseUrl() + "/static/promo.json",
      [&](const Request::Result& r) { text = std::get<std::string>(r); }, [&](E) { ++failures; }, nullptr);
  FramesUntil([&] { return text.has_value(); });
  ASSERT_TRUE(text);
  EXPECT_EQ(text->front(), '{');
  EXPECT_EQ(failures, 0);
  StepFrames(1);
  EXPECT_EQ(LiveRequests(), 0u);
}

TEST_F(RequestComponent, WithoutRetriesAFailureEndsTheRequestOnce) {
  int failures = 0;
  E seen = E::Unknown;
  RequestManager::GetText(server->BaseUrl() + "/static/missing", [](const Request::Result&) {},
                          [&](E e) { ++failures, seen = e; }, nullptr);
  FramesUntil([&] { return failures > 0; });
  StepFrames(2);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(seen, E::InternalServerError);
  EXPECT_EQ(LiveRequests(), 0u);
}

TEST_F(RequestComponent, RequestIdsRunToAThousandThenRestartAtZero) {
  engine::net::Reachability::SetOverride(false);
  Request::REQ_ID = 999;
  std::vector<int> ids;
  for (int i = 0; i < 3; ++i) {
    Request& r = RequestManager::CreateRequest();
    r.SetUrl("https://127.0.0.1:9/x").SetRetryLimit(0).SetFailureCallback([&ids, &r](E) { ids.push_back(r.reqId); });
    StepFrames(1);
  }
  EXPECT_EQ(ids, (std::vector<int>{1000, 0, 1}));
}

TEST_F(RequestComponent, AnOfflineRequestWithUnlimitedRetriesWaitsBetweenAttempts) {
  engine::net::Reachability::SetOverride(false);
  int failures = 0;
  Request& r = RequestManager::CreateRequest();
  r.SetUrl("https://127.0.0.1:9/x").SetRetryLimit(-1).SetFailureCallback([&](E) { ++failures; });
  StepSeconds(3.5);
  EXPECT_GE(r.retryCount, 3);
  EXPECT_LE(r.retryCount, 5) << "attempts that never leave the device are spaced, not spun";
  EXPECT_EQ(failures, 0);
  r.Kill();
  StepFrames(2);
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(LiveRequests(), 0u);
}

}  // namespace
