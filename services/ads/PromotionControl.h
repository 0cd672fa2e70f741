#pragma once
// The cross-promotion list: the maker's other apps, read from a small JSON
// file ({"p":[entry, ...]}, see PromotionInfo) at an address the caller gives
// (K7GameSettings::crossPromotionDataUrl), cached on disk in the data folder
// under the MD5 of the address, without this app's own entry. No flow of the
// game calls it; it serves where a caller places it.
//
// The file is outside input, so it is read strictly:
//   - only an https address is fetched; any other address (plain http, a
//     local path) sends nothing and reads nothing, as a failed download;
//   - a null value, an entry that is not an object, or a "w" or "r" that is
//     not an integer rejects the whole file: no data, and `infos` keeps what
//     it held;
//   - the cache file to delete comes from a preference, so only a path of
//     the form <data folder>/<32 lower-case hex digits> is ever deleted.
// Nothing here opens a link of the list (see PromotionInfo).
//
// After a successful check the previous check's cache file is deleted, also
// when it is the file just read: the next run then downloads the list again,
// which keeps it fresh.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/ads/PromotionInfo.h"

namespace Korvi {

class PromotionControl {
 public:
  static constexpr const char* PROMOTION_URL = "_PROMOTION_URL";
  static constexpr const char* PROMOTION_CACHE = "_PROMOTION_CACHE";
  /// Marks are stored as 1 under this prefix followed by the app id.
  static constexpr const char* MARK_PREFIX = "_XP_";

  using ResultCallback = std::function<void(bool)>;
  using InstalledTest = std::function<bool(const std::string& appId)>;
  using InfoList = std::vector<PromotionInfo>;

  /// Makes sure the list is loaded and reports whether it holds an entry: an
  /// empty address answers false, a list already loaded answers true without
  /// a fetch; otherwise the file is read through its cache file, and on
  /// success the previous cache file is deleted and the address and the new
  /// cache path are stored. A failure leaves the preferences as they were and
  /// removes a cache file that held an unusable list, so that a later check
  /// downloads it again.
  static void CheckData(const std::string& url, ResultCallback callback);
  /// Downloads the file without a cache and replaces the list.
  static void FetchData(const std::string& url, ResultCallback callback);
  /// The same through `cacheFilepath` (read when present, else written after
  /// the download). The callback hears whether the list now holds an entry.
  static void FetchData(const std::string& url, const std::string& cacheFilepath, ResultCallback callback);

  /// One entry to show: with `notInstalled`, drawn uniformly among the apps
  /// not installed (none when two or more entries are all installed);
  /// otherwise drawn by weight among all entries. A single candidate is
  /// returned without a draw.
  static std::optional<PromotionInfo> Get(bool notInstalled = false);
  /// The first entry of that app id.
  static std::optional<PromotionInfo> Get(const std::string& appId);
  static std::optional<PromotionInfo> Get(const char* appId) { return Get(std::string(appId)); }
  /// The entries whose app is not installed, in file order.
  static std::optional<InfoList> GetNotInstalled();
  /// The entries of that reward.
  static std::optional<InfoList> GetAll(PromotionReward type);
  /// The entries with an extra text; the flag is not consulted.
  static std::optional<InfoList> GetAll(bool hasExtra);
  /// The entries of that reward with an extra text; the flag is not consulted.
  static std::optional<InfoList> GetAll(PromotionReward type, bool hasExtra);

  static bool IsInstalled(const PromotionInfo& info);
  /// Replaces the install test (EngineUtil::IsInstalled of the app id, which a
  /// desktop always answers false); null restores it.
  static void SetInstalledTest(InstalledTest test);

  static bool IsMarked(const std::string& appId);
  static void MarkApp(const std::string& appId);

  /// The last fetch returned text.
  static bool isReady();
  static void set_isReady(bool value);
  /// The list holds at least one entry; every query answers none while not.
  static bool hasData();
  static void set_hasData(bool value);
  static const InfoList& infos();
  static void set_infos(InfoList value);

  /// A fresh run: no list.
  static void Reset();
};

}  // namespace Korvi
