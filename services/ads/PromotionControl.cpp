/*
 * Loads the promotion list over https, keeps it in one static State and answers queries from it.
 * CheckData wraps FetchData with the stored preferences and the clean-up of cache files; FetchData
 * passes the text to ParseEntries and records the outcome in State before the callback runs. The
 * queries look at hasData first, because a failed fetch leaves the earlier entries in infos.
 * Install tests and marks are kept outside State, so Reset does not touch them.
 */
#include "services/ads/PromotionControl.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <exception>
#include <utility>

#include "foundation/collections/ListExtension.h"
#include "foundation/data/JsonDictExtensions.h"
#include "foundation/engine/StreamingAssetUtil.h"
#include "foundation/math/MathUtil.h"
#include "framework/device/EngineUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "online/http/RequestUtil.h"
#include "platform/engine/Log.h"
#include "platform/engine/StaticState.h"
#include "platform/net/Url.h"

namespace Korvi {
namespace {

// isReady says that text arrived, hasData that it gave at least one entry. Both are needed: a
// rejected file leaves isReady true and hasData false.
struct State {
  bool isReady = false;
  bool hasData = false;
  PromotionControl::InfoList infos;
};

State& S() {
  // Built on first use, so code running during static initialisation can call this whatever the
  // order of the source files.
  static State state;
  return state;
}

PromotionControl::InstalledTest& InstalledTestSlot() {
  static PromotionControl::InstalledTest test;
  return test;
}

// The variable exists for its initialiser, which registers Reset before main runs.
const bool registered = engine::StaticState::Register(&PromotionControl::Reset);

void Answer(const PromotionControl::ResultCallback& callback, bool result) {
  if (callback) callback(result);
}

bool IsHttps(const std::string& url) {
  auto parsed = engine::net::Url::Parse(url);
  // An address that does not parse counts as not https.
  return parsed && parsed->scheme == "https";
}

// An MD5 has 16 bytes, written as two hex digits each.
constexpr std::size_t kDigestLength = 32;

/// Whether `path` is a cache file of this program: the data folder, "/" and
/// an MD5 in lower-case hex, exactly as RequestUtil names them.
bool IsCacheFilepath(const std::string& path) {
  // Finds the folder by naming a cache file and cutting off its digest: a 38-character name leaves
  // the first 6 characters, such as "/data/". This holds only while RequestUtil ends its names
  // with exactly 32 digits.
  const std::string sample = RequestUtil::GetCacheFilepath("", "");
  const std::string folder = sample.substr(0, sample.size() - kDigestLength);
  // The length test comes first, so the digit check below starts inside the string. An exact
  // length and hex digits alone after the folder leave no room for a further "/" or "..".
  if (path.size() != folder.size() + kDigestLength || path.compare(0, folder.size(), folder) != 0) return false;
  return std::all_of(path.begin() + static_cast<std::ptrdiff_t>(folder.size()), path.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void RemoveCacheFile(const std::string& path) {
  // No path is stored before the first successful check; that is normal and not worth a warning.
  if (path.empty()) return;
  if (!IsCacheFilepath(path)) {
    engine::Log::Warning("[PromotionControl] CheckData:: kept a stored cache path that is no cache file");
    return;
  }
  // A file that cannot be deleted must not stop CheckData from storing the new path and answering
  // its caller.
  try {
    StreamingAssetUtil::RemoveFile(path);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("[PromotionControl] CheckData:: could not delete the old cache: ") + e.what());
  }
}

/// The entries of the file without this app's own; throws when the file is unusable.
PromotionControl::InfoList ParseEntries(const std::string& text) {
  const auto json = PromotionInfo::Json::parse(text);
  if (!json.is_object()) throw InvalidCastError("The promotion file is not a JSON object.");
  const std::string self = EngineUtil::GetApplicationID();
  PromotionControl::InfoList kept;
  for (const PromotionInfo::Json* entry : JsonDictExtensions::GetDictionaryList(json, "p")) {
    PromotionInfo info(entry);
    // The own app is recognised by appBundleId, while lookups, marks and install tests go by
    // appId. A file that lists only this app gives an empty list, which counts as no data.
    if (info.appBundleId != self) kept.push_back(std::move(info));
  }
  return kept;
}

std::optional<PromotionControl::InfoList> Filter(const std::function<bool(const PromotionInfo&)>& keep) {
  // None means that there is no list; an empty result means that there is one but nothing in it
  // matched.
  if (!S().hasData) return std::nullopt;
  PromotionControl::InfoList out;
  for (const PromotionInfo& info : S().infos)
    if (keep(info)) out.push_back(info);
  return out;
}

}  // namespace

void PromotionControl::CheckData(const std::string& url, ResultCallback callback) {
  if (url.empty()) return Answer(callback, false);
  if (S().hasData) return Answer(callback, true);
  // Read before the fetch and carried into the callback, since success overwrites this preference
  // with the new path.
  const std::string oldCache = EncryptedPlayerPrefs::GetString(PROMOTION_CACHE, "");
  const std::string newCache = RequestUtil::GetCacheFilepath(url, "");
  FetchData(url, newCache, [url, oldCache, newCache, callback = std::move(callback)](bool ok) {
    // On failure isReady tells the two cases apart: false when no text arrived, true when text was
    // read but held no usable entry.
    if (!ok) {
      // A file that was read but gave no list would be read again from its
      // cache on every later check and never downloaded anew.
      if (S().isReady) RemoveCacheFile(newCache);
      return Answer(callback, false);
    }
    RemoveCacheFile(oldCache);
    EncryptedPlayerPrefs::SetString(PROMOTION_URL, url);
    EncryptedPlayerPrefs::SetString(PROMOTION_CACHE, newCache);
    Answer(callback, S().hasData);
  });
}

void PromotionControl::FetchData(const std::string& url, ResultCallback callback) {
  FetchData(url, "", std::move(callback));
}

void PromotionControl::FetchData(const std::string& url, const std::string& cacheFilepath, ResultCallback callback) {
  // Handles refused addresses and finished downloads alike, so both set the flags the same way and
  // answer the callback.
  auto received = [callback = std::move(callback)](const std::optional<std::string>& text) {
    if (!text || text->empty()) {
      // The flags fall but infos keeps its entries, so a failed fetch hides an earlier list from
      // the queries.
      S().isReady = false;
      S().hasData = false;
      return Answer(callback, false);
    }
    S().isReady = true;
    try {
      // Parsed into a local list first: an exception midway leaves infos as it was and not half
      // filled.
      InfoList kept = ParseEntries(*text);
      // Read before the move below, which takes the entries out of kept.
      S().hasData = !kept.empty();
      S().infos = std::move(kept);
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("[PromotionControl] FetchData:: rejected the file: ") + e.what());
      S().hasData = false;
    }
    Answer(callback, S().hasData);
  };
  if (!IsHttps(url)) {
    engine::Log::Warning("[PromotionControl] FetchData:: refused an address that is not https");
    return received(std::nullopt);
  }
  RequestUtil::Text(url, cacheFilepath, std::move(received));
}

std::optional<PromotionInfo> PromotionControl::Get(bool notInstalled) {
  if (!S().hasData) return std::nullopt;
  const InfoList& all = S().infos;
  InfoList missing;
  // hasData was checked above, so GetNotInstalled returns a list here and can be dereferenced.
  if (notInstalled) missing = *GetNotInstalled();
  // With all apps installed the candidates fall back to the full list. A single installed entry is
  // therefore still returned, while three installed entries end in none further down.
  const InfoList* candidates = notInstalled && !missing.empty() ? &missing : &all;
  // Possible when set_hasData(true) was called while the list was empty.
  if (candidates->empty()) return std::nullopt;
  if (candidates->size() == 1) return candidates->front();
  if (notInstalled) {
    if (missing.empty()) return std::nullopt;
    return ListExtension::Choice(missing);
  }
  std::vector<int> weights;
  // Summed in 64 bits, as several large int weights can exceed an int. Weights 1 and 3 give total
  // 4 and bound 3, so the draw has the four outcomes 0 to 3.
  std::int64_t total = 0;
  for (const PromotionInfo& info : all) {
    weights.push_back(info.weight);
    total += info.weight;
  }
  // The draw includes its bound: with the total itself as the bound, the last
  // entry would win one outcome more than its weight.
  const int bound = static_cast<int>(std::min<std::int64_t>(total - 1, INT_MAX - 1));
  // The clamp keeps the index inside the list whatever the draw returns.
  const int index = std::clamp(MathUtil::RandomChoice(weights, bound), 0, static_cast<int>(all.size()) - 1);
  return all[static_cast<std::size_t>(index)];
}

std::optional<PromotionInfo> PromotionControl::Get(const std::string& appId) {
  if (!S().hasData) return std::nullopt;
  for (const PromotionInfo& info : S().infos)
    if (info.appId == appId) return info;
  return std::nullopt;
}

std::optional<PromotionControl::InfoList> PromotionControl::GetNotInstalled() {
  return Filter([](const PromotionInfo& info) { return !IsInstalled(info); });
}

std::optional<PromotionControl::InfoList> PromotionControl::GetAll(PromotionReward type) {
  return Filter([type](const PromotionInfo& info) { return info.reward == type; });
}

std::optional<PromotionControl::InfoList> PromotionControl::GetAll(bool) {
  return Filter([](const PromotionInfo& info) { return !info.extra.empty(); });
}

std::optional<PromotionControl::InfoList> PromotionControl::GetAll(PromotionReward type, bool) {
  return Filter([type](const PromotionInfo& info) { return info.reward == type && !info.extra.empty(); });
}

bool PromotionControl::IsInstalled(const PromotionInfo& info) {
  // Looked up at each call, so a test set later applies from the next query on.
  const InstalledTest& test = InstalledTestSlot();
  return test ? test(info.appId) : EngineUtil::IsInstalled(info.appId);
}

void PromotionControl::SetInstalledTest(InstalledTest test) { InstalledTestSlot() = std::move(test); }

bool PromotionControl::IsMarked(const std::string& appId) {
  // An app never marked reads as 0, and only the value 1 counts as marked.
  return EncryptedPlayerPrefs::GetInt(MARK_PREFIX + appId, 0) == 1;
}

void PromotionControl::MarkApp(const std::string& appId) { EncryptedPlayerPrefs::SetInt(MARK_PREFIX + appId, 1); }

bool PromotionControl::isReady() { return S().isReady; }
void PromotionControl::set_isReady(bool value) { S().isReady = value; }
bool PromotionControl::hasData() { return S().hasData; }
void PromotionControl::set_hasData(bool value) { S().hasData = value; }
const PromotionControl::InfoList& PromotionControl::infos() { return S().infos; }
// Does not touch hasData: a caller that sets a list must set that flag too, or the queries keep
// answering as before.
void PromotionControl::set_infos(InfoList value) { S().infos = std::move(value); }

// Stored preferences stay, and with hasData false the next CheckData with an address fetches
// again.
void PromotionControl::Reset() { S() = State{}; }

}  // namespace Korvi
