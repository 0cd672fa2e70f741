#pragma once
// The framework's general HTTP request: one component on the request
// manager's object, configured through chained setters in the frame it is
// created, started by the engine on its first frame. It sends, maps failures
// to an error code, applies its retry policy (asking a confirmation callback
// first when one is set), delivers a typed result and destroys itself.
//
// The backend client of the game does not use it.

#include "platform/engine/Behaviour.h"
#include "platform/net/HttpClient.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

/// Form fields with their encoded body and content type.
struct RequestForm {
  std::vector<std::pair<std::string, std::string>> fields;
  void Add(const std::string& name, const std::string& value) { fields.emplace_back(name, value); }
  std::string Encoded() const;
  std::string contentType() const { return "application/x-www-form-urlencoded"; }
};

class Request : public engine::Behaviour {
 public:
  enum class HttpMethod { Get = 0, Post = 1 };
  enum class ResponseType { AssetBundle = 0, Byte = 1, Texture = 2, Text = 3, Json = 4 };
  enum class HttpError {
    Unknown = 0,
    Offline = 1,
    Maintenance = 2,
    Unauthorized = 401,
    Forbidden = 403,
    RequestTimeout = 408,
    InternalServerError = 500,
    ServiceUnavailable = 503,
  };
  /// Body bytes, text, a JSON object or none, by response type.
  using Result = std::variant<std::monostate, std::vector<std::uint8_t>, std::string, nlohmann::ordered_json>;

  static inline int REQ_ID = 0;
  static constexpr int TIME_OUT = 37;
  static constexpr int TIME_OUT_BUNDLE = 87;
  static constexpr int TIME_OUT_FONT_BUNDLE = 120;
  static int getLastRequestID() { return REQ_ID; }

  Request& SetRetryLimit(int limit) { retryLimit = limit; return *this; }
  Request& SetHttpMethod(HttpMethod m) { method = m; return *this; }
  Request& SetSecureMode(bool s) { secure = s; return *this; }
  Request& SetResponseType(ResponseType t) { responseType = t; return *this; }
  Request& SetUrl(std::string u) { url = std::move(u); return *this; }
  /// A form also makes the request a POST.
  Request& SetFormData(std::optional<RequestForm> form);
  Request& SetHeaders(std::map<std::string, std::string> h) { headers = std::move(h); return *this; }
  Request& SetCacheVersion(int version) { cache = version; return *this; }
  Request& SetRetryConfirmCallback(std::function<void(Request&)> c) { onRetryConfirm = std::move(c); return *this; }
  Request& SetFailureCallback(std::function<void(HttpError)> c) { onFailure = std::move(c); return *this; }
  Request& SetSuccessCallback(std::function<void(const Result&)> c) { onSuccess = std::move(c); return *this; }

  /// The answer of a retry-confirm callback.
  void Retry(bool forceRetry);
  /// Stops the running attempt, drops the callbacks and destroys the component now.
  void Kill();

  /// The code an error text stands for: its first three characters as one of
  /// the HttpError values, else InternalServerError; an empty text is Unknown.
  static HttpError ErrorOf(const std::string& text);

  int reqId = 0;
  int retryCount = 0;
  int retryLimit = 3;
  long long reqTimeUTC = 0;
  double reqTime = 0;
  HttpMethod method = HttpMethod::Get;
  bool secure = false;
  ResponseType responseType = ResponseType::Text;
  std::string url;
  std::optional<RequestForm> formData;
  std::map<std::string, std::string> headers;
  int cache = 0;
  bool isFontBundle = false;
  std::function<void(Request&)> onRetryConfirm;
  std::function<void(HttpError)> onFailure;
  std::function<void(const Result&)> onSuccess;
  HttpError error = HttpError::Unknown;
  std::string errorDescription;
  bool success = false;

  /// Attempts that ended before anything was sent wait this long before the
  /// next one, so an unlimited policy cannot spin.
  static constexpr float kPreSendRetryDelaySeconds = 1.0f;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Attempt();
  void OnResponse(const engine::net::HttpResponse& response);
  void ProcError(const std::string& text, bool sent);
  void ProcParseError();
  void Deliver(const Result& result, long long serverTime);
  void Fail();
  engine::Routine RetryLater(float seconds);

  engine::net::HttpClient::RequestId transfer_ = 0;
  bool transferLive_ = false;
};
