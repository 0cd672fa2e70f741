#pragma once
// A URL split into its parts by libcurl's parser, so that every layer reads an
// address the same way the transfer will.

#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

struct Url {
  std::string scheme;  // lower case
  std::string host;    // lower case, as the parser normalises it
  std::string user;    // userinfo, when present
  int port = 0;        // 0 when the URL names none
  std::string path;
  std::string query;     // without the "?"
  std::string fragment;  // without the "#"

  /// An absolute URL with a scheme and a host; std::nullopt for anything else.
  static std::optional<Url> Parse(const std::string& text);

  /// Percent-encodes every byte outside A-Z a-z 0-9 - _ . ~ (upper-case hex digits).
  static std::string Escape(std::string_view text);
  /// Appends Escape(text) to `out`, growing it once (a form of a few hundred kilobytes is
  /// built on the main thread).
  static void AppendEscaped(std::string& out, std::string_view text);
  /// Decodes percent escapes as bytes and, when `plusIsSpace`, "+" as a space.
  /// A malformed escape stays as it is.
  static std::string Unescape(const std::string& text, bool plusIsSpace);
};

}  // namespace engine::net
