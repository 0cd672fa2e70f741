// Main-thread cost of the backend client, as shares of one frame:
//   - building, enciphering and handing over a 64 KB synchronisation body;
//   - deciphering, parsing and applying a 200-row rank answer;
//   - one frame's poll of the HTTP client with 0, 1 and 5 requests in flight.

#include "bench/BenchUtil.h"
#include "online/service/ApiCipher.h"
#include "online/service/GameService.h"
#include "online/service/JsonRead.h"
#include "platform/net/HttpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

namespace {

using Json = nlohmann::ordered_json;

class QuietHost : public DesktopOnlineHost {
 public:
  QuietHost() { playerId = "bench"; }
};

/// Hands each form to a real HTTP client and drops the transfer at once, so the
/// measured work is everything the main thread does to send.
class SendAndDropTransport : public ApiTransport {
 public:
  void Post(const std::string& url, std::string formText, std::chrono::milliseconds timeout, Completion) override {
    engine::net::HttpRequest request;
    request.method = engine::net::HttpRequest::Method::Post;
    request.url = url;
    request.body = std::move(formText);
    request.contentType = "application/x-www-form-urlencoded";
    request.timeout = timeout;
    client_.Cancel(client_.Send(std::move(request), nullptr));
  }

 private:
  engine::net::HttpClient client_;
};

/// Answers every post at once with a fixed body.
class ImmediateTransport : public ApiTransport {
 public:
  std::string body;
  void Post(const std::string&, std::string, std::chrono::milliseconds, Completion completion) override {
    engine::net::HttpResponse r;
    r.received = true;
    r.status = 200;
    r.body = body;
    completion(r);
  }
};

void Install(std::shared_ptr<ApiTransport> transport) {
  static const auto folder = std::filesystem::temp_directory_path() / ("cushion-bench-" + std::to_string(::getpid()));
  GameService::Install(std::make_shared<QuietHost>(), std::make_shared<NoServerRecords>(), std::move(transport),
                       std::make_shared<SecretStore>(folder.string()));
  auto settings = GameServiceSettings::Load();
  settings.apiHost = "https://127.0.0.1:9/pc";
  settings.extraCaFile.clear();
  GameService::Configure(settings);
  GameService::ResetRunState();
}

Json SyncDocument(std::size_t bytes) {
  Json rd = Json::array();
  Json si = Json::array();
  // rd's text is "[" and "]" around its quoted texts, with commas between: counted as it
  // grows, since writing it out after every row would cost far more than the timed loop.
  std::size_t rdSize = 1;
  for (int i = 0; rdSize < bytes; ++i) {
    std::string id = std::to_string(1 + i / 50) + "." + std::to_string(1 + i % 50);
    si.push_back(id);
    std::string text = "1|0|3|" + std::to_string(7 + i % 13) + "|1|" + std::to_string(i % 2);
    rdSize += text.size() + 3;
    rd.push_back(std::move(text));
  }
  return Json{{"dv", 12}, {"ud", {{"cats", Json::array({1, 2, 3})}, {"name", "Mia"}}}, {"si", si}, {"rd", rd}};
}

void BM_EncodeAndSendSync64K(benchmark::State& state) {
  Install(std::make_shared<SendAndDropTransport>());
  const Json doc = SyncDocument(64 * 1024);
  for (auto _ : state) {
    GameService::SyncData(2, 12, doc, [](const Json&) {}, [](ResponseState) {});
  }
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_EncodeAndSendSync64K)->Unit(benchmark::kMillisecond);

struct RankRow {
  int rank, score, level;
  std::string nick, country;
  bool me;
};

void BM_DecodeAndApplyRanks200(benchmark::State& state) {
  Json rows = Json::array();
  for (int i = 0; i < 200; ++i) {
    rows.push_back(Json{{"r", i + 1}, {"s", 100000 - i * 37}, {"n", "player" + std::to_string(i)}, {"c", "GB"},
                        {"l", 10 + i % 30}, {"m", i == 150 ? 1 : 0}});
  }
  const auto settings = GameServiceSettings::Load();
  const auto key = ApiKeyObfuscator::GetES(settings.apiCipherKey.d, settings.apiCipherKey.o, settings.apiCipherKey.k);
  Json body{{"total", 5000}, {"rankTop100", rows}, {"rankAround", Json::array()}, {"me", rows[150]},
            {"money", {{"coin", 120}, {"ruby", 3}}}};
  auto transport = std::make_shared<ImmediateTransport>();
  transport->body = Json{{"c", 0}, {"e", ""}, {"b", ApiCipher::Encode(body.dump(), key)}}.dump();
  Install(transport);
  std::vector<RankRow> table;
  for (auto _ : state) {
    GameService::ClearCache(GameService::API_EP_RANKS);
    GameService::GetRanks(
        [&](const Json& b) {
          table.clear();
          for (const auto& r : b["rankTop100"]) {
            table.push_back({JsonRead::Int(r, "r", 0).value_or(0), JsonRead::Int(r, "s", 0).value_or(0),
                             JsonRead::Int(r, "l", 0).value_or(0), JsonRead::Text(r, "n"), JsonRead::Text(r, "c"),
                             JsonRead::Int(r, "m", 0).value_or(0) == 1});
          }
        },
        [](ResponseState) {});
    benchmark::DoNotOptimize(table.data());
  }
  if (table.size() != 200) state.SkipWithError("the rank answer was not applied");
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_DecodeAndApplyRanks200)->Unit(benchmark::kMillisecond);

/// A loopback port that accepts connections into its backlog and never answers.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 16);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

void BM_PollWithRequestsInFlight(benchmark::State& state) {
  SilentServer silent;
  engine::net::HttpClient client;
  for (int i = 0; i < state.range(0); ++i) {
    engine::net::HttpRequest request;
    request.method = engine::net::HttpRequest::Method::Post;
    request.url = "http://127.0.0.1:" + std::to_string(silent.port()) + "/pc/api/ping";
    request.body = "cv=1";
    request.timeout = std::chrono::minutes(10);
    client.Send(std::move(request), [](const engine::net::HttpResponse&) {});
  }
  for (int i = 0; i < 20; ++i) client.Poll();  // connect and send before measuring
  for (auto _ : state) client.Poll();
  if (client.InFlight() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("a request ended early");
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_PollWithRequestsInFlight)->Arg(0)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
