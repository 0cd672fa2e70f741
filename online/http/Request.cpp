/*
 * Runs one HTTP request from the engine's Start to its own destruction. Start completes the form
 * once, and Attempt sends it and may run several times. OnResponse sorts the answer into Deliver
 * for a result, ProcError for a failure that may be retried, or ProcParseError for one that may
 * not. When a confirmation callback is asked, the request stays idle until its owner calls Retry
 * or Kill. Deliver, Fail and Kill drop the callbacks and destroy the component, so nothing may use
 * it afterwards.
 */
#include "online/http/Request.h"

#include "framework/storage/ConvertUtil.h"
#include "online/service/JsonRead.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/net/Reachability.h"
#include "platform/net/Url.h"

#include <algorithm>
#include <cctype>
#include <ctime>

namespace {

bool IsSpace(unsigned char c) { return std::isspace(c) != 0; }

// The backward search stops where the forward one ended, so a text of spaces alone gives an empty
// range instead of crossing iterators.
std::string Trim(const std::string& text) {
  auto b = std::find_if_not(text.begin(), text.end(), IsSpace);
  auto e = std::find_if_not(text.rbegin(), std::make_reverse_iterator(b), IsSpace).base();
  return std::string(b, e);
}

// The invariant date-and-time text of "_now" ("MM/dd/yyyy HH:mm:ss").
std::string NowText() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  // UTC, not local time. The text has 19 characters and a terminator, which fits the buffer.
  gmtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &tm);
  return text;
}

}  // namespace

// Fields keep the order in which they were added, and a name added twice is sent twice.
std::string RequestForm::Encoded() const {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out += '&';
    out += engine::net::Url::Escape(name) + "=" + engine::net::Url::Escape(value);
  }
  return out;
}

// Passing none removes the form but leaves the method as it was.
Request& Request::SetFormData(std::optional<RequestForm> form) {
  formData = std::move(form);
  if (formData) method = HttpMethod::Post;
  return *this;
}

// "401 HTTP error" is cut to "401" and gives Unauthorized. "404 HTTP error" is a number without an
// enum value, and "transfer failed" is cut to "tra", which is no number; both give
// InternalServerError.
Request::HttpError Request::ErrorOf(const std::string& text) {
  const std::string code = Trim(text).empty() ? "0" : Trim(text).substr(0, 3);
  int value = 0;
  try {
    std::size_t used = 0;
    value = std::stoi(code, &used);
    // stoi accepts trailing characters, so the length check rejects a text such as "12x".
    if (used != code.size()) return HttpError::InternalServerError;
  } catch (const std::exception&) {
    return HttpError::InternalServerError;
  }
  for (HttpError e : {HttpError::Unknown, HttpError::Offline, HttpError::Maintenance, HttpError::Unauthorized,
                      HttpError::Forbidden, HttpError::RequestTimeout, HttpError::InternalServerError,
                      HttpError::ServiceUnavailable}) {
    if (static_cast<int>(e) == value) return e;
  }
  return HttpError::InternalServerError;
}

void Request::Start() {
  // Ids run up to 1000 and then restart at 0, so an id is not unique over a long run.
  REQ_ID = REQ_ID + 1 > 1000 ? 0 : REQ_ID + 1;
  reqId = REQ_ID;
  retryCount = 0;
  // A POST needs a body, so one without a form gets a time field; a form given by the caller gets
  // the request id instead.
  if (method == HttpMethod::Post && !formData) {
    formData = RequestForm();
    formData->Add("_now", NowText());
  } else if (formData) {
    formData->Add("ZRI", std::to_string(REQ_ID));
  }
  // The finished form is encoded and encrypted into a single field of a new form. This belongs
  // here and not in Attempt, because a retry would otherwise wrap the wrapped form again.
  if (formData && secure) {
    RequestForm wrapped;
    wrapped.Add("_E", "1");
    wrapped.Add("_H", formData->contentType());
    wrapped.Add("_P", Korvi::ConvertUtil::EncryptData(formData->Encoded()));
    formData = std::move(wrapped);
  }
  Attempt();
}

void Request::Attempt() {
  // The two checks before sending leave retryCount alone, since ProcError counts an unsent attempt
  // itself; counting in both places would use up the limit twice as fast.
  if (!engine::net::Reachability::IsReachable()) return ProcError("1", false);
  if (url.rfind("http", 0) != 0 && url.size() <= 9) return ProcError("0", false);
  retryCount += 1;
  isFontBundle = url.find("/font/") != std::string::npos;
  reqTimeUTC = static_cast<long long>(std::time(nullptr));
  reqTime = engine::Time::realtimeSinceStartupAsDouble();

  engine::net::HttpRequest r;
  r.url = url;
  // The form decides between GET and POST here, not the method field. A texture request is sent
  // without its form.
  if (formData && responseType != ResponseType::Texture) {
    r.method = engine::net::HttpRequest::Method::Post;
    r.body = formData->Encoded();
    r.contentType = formData->contentType();
  }
  for (const auto& [k, v] : headers) r.headers.emplace_back(k, v);
  const int seconds = responseType == ResponseType::AssetBundle ? (isFontBundle ? TIME_OUT_FONT_BUNDLE : TIME_OUT_BUNDLE)
                                                                : TIME_OUT;
  r.timeout = std::chrono::seconds(seconds);
  // The callback holds a reference that can turn null rather than a bare this, so an answer that
  // arrives after the component is gone is dropped.
  engine::Ref<Request> self(this);
  transferLive_ = true;
  transfer_ = engine::net::HttpClient::Main().Send(std::move(r), [self](const engine::net::HttpResponse& response) {
    if (Request* req = self.get()) {
      req->transferLive_ = false;
      req->OnResponse(response);
    }
  });
}

void Request::OnResponse(const engine::net::HttpResponse& response) {
  if (!response.ok()) {
    // Lost connectivity is tested first, so a timeout caused by it is reported as Offline and not
    // as RequestTimeout.
    if (!engine::net::Reachability::IsReachable()) return ProcError("1", true);
    if (response.status == 408 || response.timedOut) return ProcError("408", true);
    // An HTTP error reads as "<status> <text>"; a transport failure as libcurl's words.
    if (response.received) return ProcError(std::to_string(response.status) + " HTTP error", true);
    return ProcError(response.error.empty() ? "transfer failed" : response.error, true);
  }
  switch (responseType) {
    case ResponseType::Byte:
    case ResponseType::AssetBundle:
    case ResponseType::Texture:
      return Deliver(std::vector<std::uint8_t>(response.body.begin(), response.body.end()), 0);
    case ResponseType::Text:
      // An empty body is an error for text and JSON: the empty text becomes "0", thus Unknown, and
      // follows the retry policy. The binary types deliver an empty body as a success.
      if (response.body.empty()) return ProcError("", true);
      return Deliver(Trim(response.body), 0);
    case ResponseType::Json: {
      if (response.body.empty()) return ProcError("", true);
      std::string text = Trim(response.body);
      if (secure) {
        try {
          text = Korvi::ConvertUtil::DecryptData(text);
        } catch (const std::exception&) {
          return ProcParseError();
        }
      }
      // Only an object or an array can go on. After decryption this also stops text that decoded
      // into something else.
      if (text.empty() || (text.front() != '{' && text.front() != '[')) return ProcParseError();
      auto parsed = JsonRead::Parse(text);
      // An array, or broken text that merely starts like JSON, is delivered as a success with an
      // empty result, so success callbacks must handle monostate.
      if (parsed.is_discarded() || !parsed.is_object()) return Deliver(std::monostate{}, 0);
      return Deliver(parsed, JsonRead::Int(parsed, "_tm", 0).value_or(0));
    }
  }
}

void Request::Deliver(const Result& result, long long /*serverTime: latency recording is off*/) {
  success = true;
  // The callbacks move to locals and the members are cleared first, so the running callback does
  // not depend on members it might change.
  auto fail = onFailure;
  auto ok = onSuccess;
  onRetryConfirm = nullptr, onFailure = nullptr, onSuccess = nullptr;
  if (const auto* object = std::get_if<nlohmann::ordered_json>(&result)) {
    std::string e = JsonRead::Text(*object, "error");
    // A JSON object with a non-empty "error" goes to the failure callback although the transfer
    // succeeded; "1" means Unauthorized, any other text InternalServerError. It is not retried.
    if (object->contains("error") && !e.empty()) {
      if (fail) fail(e == "1" ? HttpError::Unauthorized : HttpError::InternalServerError);
      engine::Object::DestroyImmediate(this);
      return;
    }
  }
  if (ok) ok(result);
  engine::Object::DestroyImmediate(this);
}

void Request::ProcError(const std::string& text, bool sent) {
  engine::Log::Warning("[KORVI::Request] ProcError(id=" + std::to_string(reqId) + "):: url = " + url);
  errorDescription = Trim(text).empty() ? "0" : Trim(text);
  error = ErrorOf(errorDescription);
  if (!sent) {
    // The attempt never left the device: it counts, and the next one waits.
    retryCount += 1;
  }
  // These failures end the request at once, whatever the limit, and without asking for
  // confirmation.
  if (isFontBundle || error == HttpError::Unauthorized || error == HttpError::Forbidden) return Fail();
  // Asked before the limit is tested, so a user can go on retrying an offline or timed-out request
  // beyond retryLimit.
  if ((error == HttpError::Offline || error == HttpError::RequestTimeout) && onRetryConfirm) {
    onRetryConfirm(*this);
    return;
  }
  // The limit counts attempts, not repeats: with 3 the third failure is final, and 0 and 1 both
  // allow a single attempt. Only -1 never runs out.
  if (retryLimit != -1 && retryCount >= retryLimit) return Fail();
  if (onRetryConfirm) {
    onRetryConfirm(*this);
    return;
  }
  if (sent) Attempt();
  else StartCoroutine(RetryLater(kPreSendRetryDelaySeconds));
}

engine::Routine Request::RetryLater(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  Attempt();
}

// Sending again is not tried, so an unreadable answer fails on its first occurrence.
void Request::ProcParseError() {
  engine::Log::Warning("[KORVI::Request] ProcParseError(id=" + std::to_string(reqId) + "):: url = " + url);
  error = HttpError::InternalServerError;
  Fail();
}

void Request::Fail() {
  if (onFailure) onFailure(error);
  onRetryConfirm = nullptr, onFailure = nullptr, onSuccess = nullptr;
  engine::Object::Destroy(this);
}

void Request::Retry(bool forceRetry) {
  if (!forceRetry) return Fail();
  // Marks the repeat of a first attempt that timed out. The times still belong to that attempt, so
  // they must be added before Attempt overwrites them. The count then moves past 1, which keeps
  // the fields from being added twice.
  if (formData && error == HttpError::RequestTimeout && retryCount == 1) {
    formData->Add("FZE", "1");
    formData->Add("FZERT", std::to_string(reqTime));
    formData->Add("FZEUT", std::to_string(reqTimeUTC));
  }
  Attempt();
}

// No callback hears of a kill. Clearing transferLive_ keeps OnDestroy from cancelling the same
// transfer again.
void Request::Kill() {
  if (transferLive_) engine::net::HttpClient::Main().Cancel(transfer_);
  transferLive_ = false;
  onRetryConfirm = nullptr, onFailure = nullptr, onSuccess = nullptr;
  engine::Object::DestroyImmediate(this);
}

// Covers destruction that comes from elsewhere, while a transfer is still running.
void Request::OnDestroy() {
  if (transferLive_) engine::net::HttpClient::Main().Cancel(transfer_);
  transferLive_ = false;
}
