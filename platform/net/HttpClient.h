#pragma once
// HTTP over libcurl's multi interface. Nothing here blocks the caller: Send()
// queues a transfer, and Poll() - called once per frame on the main thread -
// hands the queued transfers to the client's network thread and runs the
// completion of each one that ended, on the calling thread. The network thread
// (started with the first transfer) does the connecting, the TLS handshakes
// and the reading and writing, so that none of it lands inside a frame; it
// runs no code of the caller's.
//
// Transfers are HTTPS only, and always verified: the peer's chain must lead to
// a trusted root and its certificate must match the host. Roots are the
// system's, plus - for transfers to one address only - the certificates of an
// optional extra CA file (the local test backend's), which is added to the
// trust store rather than replacing it. No option turns verification off.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

struct HttpRequest {
  enum class Method { Get, Post };
  Method method = Method::Get;
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;         // sent for a POST
  std::string contentType;  // header value for a POST body; none when empty
  std::chrono::milliseconds timeout{27000};
};

struct HttpResponse {
  /// False when no HTTP answer was received at all (connection, TLS, time-out,
  /// an answer cut off); `error` then says why.
  bool received = false;
  long status = 0;
  std::string body;
  std::string error;
  bool timedOut = false;

  /// An answer with a 2xx status.
  bool ok() const { return received && status >= 200 && status < 300; }
};

class HttpClient {
 public:
  using RequestId = std::uint64_t;
  using Completion = std::function<void(const HttpResponse&)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// The client that the frame loop polls.
  static HttpClient& Main();
  /// Polls Main() in every frame's Update phase from now on (one hook, however often called).
  static void AttachToFrameLoop();

  /// Queues a transfer and returns at once; nothing is sent before the next Poll.
  /// The completion runs exactly once, from Poll, unless the request is cancelled.
  RequestId Send(HttpRequest request, Completion completion);

  /// Drops a transfer; its completion never runs. Unknown ids are ignored.
  void Cancel(RequestId id);

  /// Hands the queued transfers to the network thread without waiting and runs
  /// the completions of those that ended. A completion may send further
  /// requests; they start on a later Poll.
  void Poll();

  std::size_t InFlight() const;

  /// A PEM file whose certificates are trusted in addition to the system's
  /// roots, for the transfers sent after the call to the host and port of
  /// `forAddress` (a URL) alone; every other transfer trusts the system's roots
  /// only. An empty path clears it.
  void SetExtraCaFile(std::string path, const std::string& forAddress);
  const std::string& ExtraCaFile() const { return extraCaFile_; }

 private:
  struct Transfer;
  class Worker;
  struct Queued {
    RequestId id;
    HttpRequest request;
    std::string caFile;
  };
  std::unique_ptr<Worker> worker_;
  std::vector<Queued> queued_;                    // sent, not handed over yet
  std::vector<std::pair<RequestId, Completion>> pending_;  // not completed nor cancelled
  RequestId nextId_ = 1;
  std::string extraCaFile_;
  std::string extraCaHost_;
  int extraCaPort_ = 0;
};

}  // namespace engine::net
