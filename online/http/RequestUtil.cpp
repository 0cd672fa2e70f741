/*
 * Parses query strings and fetches texts, keeping fetched ones in files that are found again by
 * the hash of their address. Text tries a local file, then the cache, then the network, and each
 * source passes its result to the same callback. IsInsideDataFolder guards both the local reads
 * and the cache path. The callback may run before Text returns, or later when the network is used.
 */
#include "online/http/RequestUtil.h"

#include "online/service/SecretStore.h"
#include "platform/crypto/Hash.h"
#include "platform/engine/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds kTextTimeOut{37};

// A fixed set of characters, so trimming does not depend on the current locale.
bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trim(const std::string& text) {
  auto b = std::find_if_not(text.begin(), text.end(), IsSpace);
  auto e = std::find_if_not(text.rbegin(), std::make_reverse_iterator(b), IsSpace).base();
  return std::string(b, e);
}

// None means the file could not be opened; an empty file gives an empty text.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return Trim(text.str());
}

bool IsHttps(const std::string& url) {
  auto parsed = engine::net::Url::Parse(url);
  return parsed && parsed->scheme == "https";
}

// The transfer's id is not kept, so a fetch cannot be cancelled once sent and its callback must
// not rely on objects that may be gone by then.
void Get(const std::string& url, std::function<void(const engine::net::HttpResponse&)> done) {
  engine::net::HttpRequest request;
  request.url = url;
  request.timeout = kTextTimeOut;
  engine::net::HttpClient::Main().Send(std::move(request), std::move(done));
}

}  // namespace

// With overwriting, "?a=1&b&a=2" gives only a = 2: the mark is removed, b has no "=", and the
// second a replaces the first. Without it the same query throws.
std::map<std::string, std::string> RequestUtil::ParseQueryString(const std::string& query, bool overwriteDuplicated) {
  std::map<std::string, std::string> out;
  if (query.empty()) return out;
  std::size_t start = 0;
  bool first = true;
  // The bound includes the size itself: a query ending in "&" yields one last empty segment, which
  // is skipped, and then start passes the end and the loop stops.
  while (start <= query.size()) {
    std::size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string segment = query.substr(start, end - start);
    if (first && !segment.empty() && segment.front() == '?') segment.erase(0, 1);
    first = false;
    start = end + 1;
    auto eq = segment.find('=');
    if (eq == std::string::npos) continue;
    // Unescaping comes after the splitting, so an escaped "&" or "=" inside a value stays part of
    // the value.
    std::string key = engine::net::Url::Unescape(segment.substr(0, eq), true);
    std::string value = engine::net::Url::Unescape(segment.substr(eq + 1), true);
    // try_emplace leaves an existing entry untouched, which lets the repeated key be detected
    // before anything is overwritten.
    auto [it, inserted] = out.try_emplace(key, value);
    if (!inserted) {
      if (!overwriteDuplicated) throw std::invalid_argument("RequestUtil::ParseQueryString: repeated key");
      it->second = value;
    }
  }
  return out;
}

std::string RequestUtil::GetCacheFilepath(const std::string& url, const std::string& folder) {
  std::string dir = folder.empty() ? SecretStore::DataFolder() : folder;
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir + engine::Hash::ToHex(engine::Hash::Md5(url));
}

// Looks only at the default path; a text cached through an explicit cachePath is not found here.
bool RequestUtil::IsCached(const std::string& url) {
  if (url.empty() || url.rfind("http", 0) != 0) return false;
  return fs::exists(GetCacheFilepath(url));
}

// The name is hashed just like an address and is not used as a path.
bool RequestUtil::IsCachedFile(const std::string& fileName) {
  if (fileName.empty()) return false;
  return fs::exists(GetCacheFilepath(fileName));
}

bool RequestUtil::IsInsideDataFolder(const std::string& path) {
  // Resolved with the overloads that report by error code, so that no path makes this throw;
  // an empty path names no location.
  auto resolve = [](const std::string& p) -> std::optional<fs::path> {
    std::error_code ec;
    if (p.empty()) return std::nullopt;
    const fs::path absolute = fs::absolute(p, ec);
    if (ec) return std::nullopt;
    fs::path resolved = fs::weakly_canonical(absolute, ec);
    if (ec) return std::nullopt;
    return resolved;
  };
  const std::optional<fs::path> rootPath = resolve(SecretStore::DataFolder());
  const std::optional<fs::path> targetPath = resolve(path);
  // When either path cannot be resolved the answer is no, so an unusable data folder blocks local
  // reads and caching alike.
  if (!rootPath || !targetPath) return false;
  const fs::path& root = *rootPath;
  const fs::path& target = *targetPath;
  // Compares whole path components, not characters. With the root /data, /data/a/b is inside,
  // while /data2/a differs in its first folder name. The root itself is refused, because the
  // target must have a component left over.
  auto [r, t] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
  return r == root.end() && t != target.end();
}

void RequestUtil::Text(const std::string& url, TextCallback callback) { Text(url, GetCacheFilepath(url), std::move(callback)); }

void RequestUtil::Text(const std::string& url, const std::string& cachePath, TextCallback callback) {
  if (url.rfind("http", 0) != 0) {
    // Not a URL: a packaged or downloaded file, and only from the data folder.
    if (!IsInsideDataFolder(url)) {
      engine::Log::Warning("[RequestUtil] Text:: refused a local path outside the data folder");
      callback(std::nullopt);
      return;
    }
    callback(ReadFile(url));
    return;
  }
  // Tested before the cache is looked at, so a plain http address is refused even when a file for
  // it exists.
  if (!IsHttps(url)) {
    engine::Log::Warning("[RequestUtil] Text:: refused an address that is not https");
    callback(std::nullopt);
    return;
  }
  // A cache path that is empty or outside the data folder only turns caching off; the fetch still
  // takes place.
  const bool cacheUsable = !cachePath.empty() && IsInsideDataFolder(cachePath);
  // An existing file is used whatever its age, so a changed text on the server is not seen until
  // the file is removed.
  if (cacheUsable && fs::exists(cachePath)) {
    callback(ReadFile(cachePath));
    return;
  }
  Get(url, [cachePath, cacheUsable, callback = std::move(callback)](const engine::net::HttpResponse& r) {
    std::string text = Trim(r.body);
    // Failures are not written to the cache, so the next call tries the network again.
    if (!r.ok() || r.body.empty()) {
      callback(std::nullopt);
      return;
    }
    if (cacheUsable) {
      std::error_code ec;
      // A folder that cannot be created is reported through ec and not thrown; the write then
      // fails quietly and the caller still gets the text.
      fs::create_directories(fs::path(cachePath).parent_path(), ec);
      std::ofstream(cachePath, std::ios::binary) << text;  // a write error is ignored
    }
    callback(text);
  });
}

// Neither reads nor writes a cache file, and accepts no local paths, so each call with an https
// address goes to the network.
void RequestUtil::TextWithoutCache(const std::string& url, TextCallback callback) {
  if (!IsHttps(url)) {
    engine::Log::Warning("[RequestUtil] TextWithoutCache:: refused an address that is not https");
    callback(std::nullopt);
    return;
  }
  Get(url, [callback = std::move(callback)](const engine::net::HttpResponse& r) {
    if (!r.ok() || r.body.empty()) callback(std::nullopt);
    else callback(Trim(r.body));
  });
}
