#include "platform/net/Url.h"

#include <curl/curl.h>

#include <array>
#include <cctype>
#include <memory>

namespace engine::net {
namespace {

struct UrlDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

std::string Part(CURLU* u, CURLUPart part) {
  char* value = nullptr;
  if (curl_url_get(u, part, &value, 0) != CURLUE_OK || !value) return {};
  std::string out(value);
  curl_free(value);
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Url> Url::Parse(const std::string& text) {
  std::unique_ptr<CURLU, UrlDeleter> u(curl_url());
  if (!u) return std::nullopt;
  // No default scheme: "example.com/x" is not an absolute URL.
  if (curl_url_set(u.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) return std::nullopt;
  Url url;
  url.scheme = Part(u.get(), CURLUPART_SCHEME);
  url.host = Part(u.get(), CURLUPART_HOST);
  if (url.scheme.empty() || url.host.empty()) return std::nullopt;
  for (auto& c : url.scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (auto& c : url.host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  url.user = Part(u.get(), CURLUPART_USER);
  std::string port = Part(u.get(), CURLUPART_PORT);
  url.port = port.empty() ? 0 : std::stoi(port);
  url.path = Part(u.get(), CURLUPART_PATH);
  url.query = Part(u.get(), CURLUPART_QUERY);
  url.fragment = Part(u.get(), CURLUPART_FRAGMENT);
  return url;
}

std::string Url::Escape(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  static const auto unreserved = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
      table[static_cast<std::size_t>(c)] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                           c == '-' || c == '_' || c == '.' || c == '~';
    }
    return table;
  }();
  std::string out(text.size() * 3, '\0');
  char* o = out.data();
  for (unsigned char c : text) {
    if (unreserved[c]) {
      *o++ = static_cast<char>(c);
    } else {
      *o++ = '%';
      *o++ = hex[c >> 4];
      *o++ = hex[c & 15];
    }
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return out;
}

std::string Url::Unescape(const std::string& text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%' && i + 2 < text.size()) {
      int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += (plusIsSpace && c == '+') ? ' ' : c;
  }
  return out;
}

}  // namespace engine::net
