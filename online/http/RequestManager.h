#pragma once
// The factory of Request components: each factory adds a request to the
// manager's object (made on first use and kept across scene loads), configures
// it in the same call, and the engine starts it on its next frame.

#include "framework/core/Singleton.h"
#include "online/http/Request.h"

class RequestManager : public Korvi::SingletonMB<RequestManager> {
 public:
  using Success = std::function<void(const Request::Result&)>;
  using Failure = std::function<void(Request::HttpError)>;
  using Confirm = std::function<void(Request&)>;

  static Request& CreateRequest();

  static void GetByte(Request::HttpMethod method, const std::string& url, std::optional<RequestForm> data, int retry,
                      Success s, Failure f, Confirm c);
  static void GetByte(const std::string& url, Success s, Failure f, Confirm c) {
    GetByte(Request::HttpMethod::Get, url, std::nullopt, 0, std::move(s), std::move(f), std::move(c));
  }
  static void GetText(Request::HttpMethod method, const std::string& url, std::optional<RequestForm> data, int retry,
                      Success s, Failure f, Confirm c);
  static void GetText(const std::string& url, Success s, Failure f, Confirm c) {
    GetText(Request::HttpMethod::Get, url, std::nullopt, 0, std::move(s), std::move(f), std::move(c));
  }
  /// The full JSON form: the given method and retry limit, secure flag and headers.
  static void GetJson(Request::HttpMethod method, const std::string& url, std::optional<RequestForm> data,
                      std::map<std::string, std::string> headers, bool secure, int retry, Success s, Failure f,
                      Confirm c);
  /// A POST without retries, as every shorter JSON form.
  static void GetJson(const std::string& url, std::optional<RequestForm> data, bool secure, Success s, Failure f,
                      Confirm c) {
    GetJson(Request::HttpMethod::Post, url, std::move(data), {}, secure, 0, std::move(s), std::move(f), std::move(c));
  }

  static inline bool useRecordRTT = false;
};
