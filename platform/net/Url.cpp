#include "platform/net/Url.h"

#include <curl/curl.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

// Bit k set where byte k of the `kGroup` at `p` stands for itself. Sixteen at a time with
// SSE2, since a form of a few hundred kilobytes (the synchronisation body) is escaped on the
// main thread.
#if defined(__SSE2__)
constexpr std::size_t kGroup = 16;
unsigned UnreservedMask(const unsigned char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  auto within = [&](char lo, char hi) {
    const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8(lo));
    return _mm_cmpeq_epi8(_mm_min_epu8(d, _mm_set1_epi8(static_cast<char>(hi - lo))), d);
  };
  auto is = [&](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
  const __m128i m = _mm_or_si128(_mm_or_si128(_mm_or_si128(within('A', 'Z'), within('a', 'z')), within('0', '9')),
                                 _mm_or_si128(_mm_or_si128(is('-'), is('_')), _mm_or_si128(is('.'), is('~'))));
  return static_cast<unsigned>(_mm_movemask_epi8(m));
}
#else
constexpr std::size_t kGroup = 8;
unsigned UnreservedMask(const unsigned char* p) {
  unsigned m = 0;
  for (std::size_t k = 0; k < kGroup; ++k) m |= static_cast<unsigned>(Unreserved(p[k])) << k;
  return m;
}
#endif
constexpr unsigned kAllUnreserved = (1u << kGroup) - 1;

// std::popcount is a library call on processors the build does not assume POPCNT of.
unsigned CountBits(unsigned m) {
  m = m - ((m >> 1) & 0x5555u);
  m = (m & 0x3333u) + ((m >> 2) & 0x3333u);
  m = (m + (m >> 4)) & 0x0F0Fu;
  return (m + (m >> 8)) & 0x1Fu;
}

// Every byte's escaped form in the first bytes of four, so that a byte is written with one
// four-byte store and no branch: a JSON text's groups mix bytes that stand for themselves
// with quotes and separators, which a branch on each byte mispredicts.
struct EscapeCodes {
  std::array<std::array<char, 4>, 256> text{};
  std::array<std::uint8_t, 256> length{};
  EscapeCodes() {
    static const char* hex = "0123456789ABCDEF";
    for (unsigned c = 0; c < 256; ++c) {
      const bool plain = Unreserved(static_cast<unsigned char>(c));
      text[c] = plain ? std::array<char, 4>{static_cast<char>(c)} : std::array<char, 4>{'%', hex[c >> 4], hex[c & 15]};
      length[c] = plain ? 1 : 3;
    }
  }
};
constexpr std::size_t kCodeSlack = 3;  // a code's store reaches this far past its length

}  // namespace

std::string Url::Escape(std::string_view text) {
  std::string out;
  AppendEscaped(out, text);
  return out;
}

void Url::AppendEscaped(std::string& out, std::string_view text) {
  static const EscapeCodes codes;
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size(), groups = n / kGroup * kGroup;
  std::size_t escaped = 0;
  for (std::size_t i = 0; i < groups; i += kGroup) escaped += kGroup - CountBits(UnreservedMask(in + i));
  for (std::size_t i = groups; i < n; ++i) escaped += !Unreserved(in[i]);
  const std::size_t at = out.size(), length = at + n + 2 * escaped;
  out.resize(length + kCodeSlack);
  char* o = out.data() + at;
  auto put = [&](unsigned char c) {
    std::memcpy(o, codes.text[c].data(), 4);
    o += codes.length[c];
  };
  for (std::size_t i = 0; i < groups; i += kGroup) {
    if (UnreservedMask(in + i) == kAllUnreserved) {
      std::memcpy(o, in + i, kGroup);  // a cipher text's base64 nearly always
      o += kGroup;
      continue;
    }
    for (std::size_t k = 0; k < kGroup; ++k) put(in[i + k]);
  }
  for (std::size_t i = groups; i < n; ++i) put(in[i]);
  out.resize(length);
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
