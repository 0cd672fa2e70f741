#pragma once
// How the backend client's forms travel: an HTTPS POST of
// "application/x-www-form-urlencoded" text. The completion runs later, on the
// main thread, from the per-frame poll; never inside Post.

#include "platform/net/HttpClient.h"

#include <chrono>
#include <functional>
#include <string>

class ApiTransport {
 public:
  using Completion = std::function<void(const engine::net::HttpResponse&)>;
  virtual ~ApiTransport() = default;
  virtual void Post(const std::string& url, std::string formText, std::chrono::milliseconds timeout,
                    Completion completion) = 0;
};

/// The real transport: the engine's polled HTTP client.
class CurlApiTransport : public ApiTransport {
 public:
  explicit CurlApiTransport(engine::net::HttpClient& client) : client_(client) {}
  void Post(const std::string& url, std::string formText, std::chrono::milliseconds timeout,
            Completion completion) override {
    engine::net::HttpRequest request;
    request.method = engine::net::HttpRequest::Method::Post;
    request.url = url;
    request.body = std::move(formText);
    request.contentType = "application/x-www-form-urlencoded";
    request.timeout = timeout;
    client_.Send(std::move(request), std::move(completion));
  }

 private:
  engine::net::HttpClient& client_;
};
