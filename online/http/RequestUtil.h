#pragma once
// URL query parsing, and cached text fetches whose cache files are named by the
// MD5 of the address.
//
// A fetch reads outside input, so it is strict about where it reads: only
// https addresses are fetched, and an address that is not a URL is read as a
// local file only when it resolves to a file inside the data folder. Anything
// else is refused with a none result.

#include <functional>
#include <map>
#include <optional>
#include <string>

class RequestUtil {
 public:
  using TextCallback = std::function<void(const std::optional<std::string>&)>;

  /// The query's parameters, URL-unescaped ("%XX" as UTF-8 bytes, "+" as a
  /// space). One leading "?" is skipped; the first "=" of a segment ends its key;
  /// a segment without "=" is skipped. A repeated key takes the later value with
  /// `overwriteDuplicated`, and throws std::invalid_argument without it.
  static std::map<std::string, std::string> ParseQueryString(const std::string& query, bool overwriteDuplicated);

  /// folder + "/" + the 32-character lower-case MD5 of the address; the folder is
  /// the data folder when empty, and gets no second "/".
  static std::string GetCacheFilepath(const std::string& url, const std::string& folder = "");
  static bool IsCached(const std::string& url);
  static bool IsCachedFile(const std::string& fileName);

  /// Cached text fetch with the default cache path.
  static void Text(const std::string& url, TextCallback callback);
  /// A local file inside the data folder is read as it is; else an existing
  /// cache file is read; else the address is fetched (https only) and, on
  /// success, written to the cache path. Failures give none.
  static void Text(const std::string& url, const std::string& cachePath, TextCallback callback);
  static void TextWithoutCache(const std::string& url, TextCallback callback);

  /// True when `path` names a location inside the data folder (after resolving
  /// "..", symbolic links of the existing part, and relative parts).
  static bool IsInsideDataFolder(const std::string& path);
};
