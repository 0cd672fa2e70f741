/*
 * Creates each request as a component on the singleton's object and sets it up through one chain
 * of setters. The chain must finish before the engine calls Start, because Start reads the method,
 * form and secure flag to build the body.
 */
#include "online/http/RequestManager.h"

#include "platform/engine/GameObject.h"

// A request taken directly from here starts with the component's defaults: a GET for text, up to
// three attempts and no address, which the caller must set in the same frame.
Request& RequestManager::CreateRequest() { return *instance()->gameObject()->AddComponent<Request>(); }

void RequestManager::GetByte(Request::HttpMethod method, const std::string& url, std::optional<RequestForm> data,
                             int retry, Success s, Failure f, Confirm c) {
  // The form is set after the method, so a form turns even a requested GET into a POST.
  CreateRequest()
      .SetHttpMethod(method)
      .SetSecureMode(false)
      .SetRetryLimit(retry)
      .SetResponseType(Request::ResponseType::Byte)
      .SetUrl(url)
      .SetFormData(std::move(data))
      .SetSuccessCallback(std::move(s))
      .SetFailureCallback(std::move(f))
      .SetRetryConfirmCallback(std::move(c));
}

void RequestManager::GetText(Request::HttpMethod method, const std::string& url, std::optional<RequestForm> data,
                             int retry, Success s, Failure f, Confirm c) {
  CreateRequest()
      .SetHttpMethod(method)
      .SetSecureMode(false)
      .SetRetryLimit(retry)
      .SetResponseType(Request::ResponseType::Text)
      .SetUrl(url)
      .SetFormData(std::move(data))
      .SetSuccessCallback(std::move(s))
      .SetFailureCallback(std::move(f))
      .SetRetryConfirmCallback(std::move(c));
}

// With secure set, the form is encrypted before sending and the answer is decrypted before
// parsing, so the server must use the same scheme both ways.
void RequestManager::GetJson(Request::HttpMethod method, const std::string& url, std::optional<RequestForm> data,
                             std::map<std::string, std::string> headers, bool secure, int retry, Success s, Failure f,
                             Confirm c) {
  CreateRequest()
      .SetHttpMethod(method)
      .SetSecureMode(secure)
      .SetRetryLimit(retry)
      .SetResponseType(Request::ResponseType::Json)
      .SetUrl(url)
      .SetFormData(std::move(data))
      .SetHeaders(std::move(headers))
      .SetSuccessCallback(std::move(s))
      .SetFailureCallback(std::move(f))
      .SetRetryConfirmCallback(std::move(c));
}
