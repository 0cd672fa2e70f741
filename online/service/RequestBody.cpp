/*
 * Every overload ends in the string_view one, which writes "&" before the first field too:
 * Add("n", 7) on an empty body gives "&n=7".
 */
#include "online/service/RequestBody.h"

#include "platform/net/Url.h"

RequestBody& RequestBody::Add(std::string_view name, std::string_view text) {
  text_ += '&';
  engine::net::Url::AppendEscaped(text_, name);
  text_ += '=';
  engine::net::Url::AppendEscaped(text_, text);
  return *this;
}

RequestBody& RequestBody::Add(std::string_view name, const std::optional<std::string>& text) {
  return Add(name, std::string_view(text ? *text : std::string()));
}

RequestBody& RequestBody::Add(std::string_view name, std::int64_t value) { return Add(name, std::to_string(value)); }
