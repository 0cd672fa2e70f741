#include "online/http/Request.h"
#include "online/http/RequestManager.h"
#include "platform/engine/GameObject.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Reachability.h"
#include "tests/online/support/OnlineTestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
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
    engine::net::HttpClient::Main().SetExtraCaFile(server->CertificateFile(), server->BaseUrl());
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
  client.SetExtraCaFile(server->CertificateFile(), server->BaseUrl());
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

// A certificate for `names`, issued in the name of `issuerFile`'s subject and
// signed with `keyFile`'s key, written to `out`.
void Forge(const std::string& issuerFile, const std::string& keyFile, const char* names, const std::string& out) {
  FILE* f = std::fopen(issuerFile.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  X509* issuer = PEM_read_X509(f, nullptr, nullptr, nullptr);
  std::fclose(f);
  f = std::fopen(keyFile.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EVP_PKEY* key = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
  std::fclose(f);
  ASSERT_TRUE(issuer && key);
  X509* cert = X509_new();
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 4242);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(cert), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("evil.test"), -1, -1, 0);
  X509_set_issuer_name(cert, X509_get_subject_name(issuer));
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, names);
  ASSERT_NE(san, nullptr);
  X509_add_ext(cert, san, -1);
  X509_EXTENSION_free(san);
  ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);
  f = std::fopen(out.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  PEM_write_X509(f, cert);
  std::fclose(f);
  X509_free(cert);
  X509_free(issuer);
  EVP_PKEY_free(key);
}

// What one GET of `url` answers, with `client`'s trust.
engine::net::HttpResponse Fetch(engine::net::HttpClient& client, const std::string& url) {
  engine::net::HttpRequest request;
  request.url = url;
  request.timeout = std::chrono::milliseconds(5000);
  std::optional<engine::net::HttpResponse> seen;
  client.Send(request, [&](const engine::net::HttpResponse& r) { seen = r; });
  for (int i = 0; i < 3000 && !seen; ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return seen.value_or(engine::net::HttpResponse{});
}

TEST_F(RequestComponent, TheBackendsCertificateVouchesForItselfAtTheBackendsAddressAndForNothingElse) {
  const std::string key = dataDir + "/backend/tls/key.pem";
  const std::string forged = dataDir + "/forged.pem";
  Forge(server->CertificateFile(), key, "DNS:evil.test,IP:127.0.0.1", forged);
  httplib::SSLServer impostor(forged.c_str(), key.c_str());
  ASSERT_TRUE(impostor.is_valid());
  impostor.Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "text/plain"); });
  const int port = impostor.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { impostor.listen_after_bind(); });
  for (int waited = 0; !impostor.is_running() && waited < 5000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string impostorUrl = "https://127.0.0.1:" + std::to_string(port);
  const std::string genuine = server->BaseUrl() + "/static/promo.json";

  engine::net::HttpClient client;
  client.SetExtraCaFile(server->CertificateFile(), server->BaseUrl());
  EXPECT_TRUE(Fetch(client, genuine).ok()) << "the backend itself is trusted";
  client.SetExtraCaFile(server->CertificateFile(), impostorUrl);
  EXPECT_FALSE(Fetch(client, impostorUrl + "/x").received) << "the backend's key cannot vouch for another certificate";
  EXPECT_FALSE(Fetch(client, genuine).received) << "the certificate is trusted for the one address it was given for";

  impostor.stop();
  serving.join();
}

}  // namespace
