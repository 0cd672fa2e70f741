#pragma once
// Facts about the device and the platform: reachability, the per-install id
// and the advertising id, the platform code, country and language codes with
// their folding rules, the consent-country list, store pages, the clipboard,
// and stack-trace texts.
//
// On the desktop the locale comes from the environment (LC_ALL, LC_MESSAGES,
// LANG), the time zone from TZ or the system's zone file, and the Android
// package facts from the settings asset "FrameworkServiceIds".

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Korvi {

class EngineUtil {
 public:
  static constexpr const char* kUniqueIdKey = "_K7_";
  static constexpr const char* kAdvertisingIdKey = "_ADID_";

  static bool CanUseInternet();

  /// The per-install id: 32 lower-case hexadecimal digits, made and stored
  /// under the plain host entry "_K7_" on the first call of an install.
  static std::string GetUniqueIdentifier();
  /// The stored "_ADID_" text, or "".
  static std::string GetAdvertisingIdentifier();
  /// Delivers an advertising id. A desktop has none to ask for, so the
  /// per-install id stands in and is delivered at once. A null callback only stores.
  static void RequestAdvertisingIdentifier(const std::function<void(const std::string&)>& callback,
                                           bool forceRequest = false);

  /// "8" on Linux, "4" on Windows, "6" on macOS, "1" on Android, "99" otherwise.
  static std::string GetDeviceType();

  static std::string GetCountryCode(bool recheck = false);
  static std::string GetLanguageCode(bool recheck = false);
  static std::string GetTimeZoneId(bool recheck = false);
  static std::string GetCurrencyCode(bool recheck = false);
  static void SetCurrencyCode(std::string currencyCode);
  static void CheckLocale();
  /// The folding of a platform locale (as "zh_TW", "pt_BR.UTF-8") into the
  /// country code (upper case) and language code (lower case, "_" -> "-", the
  /// Chinese and Indonesian folds); CheckLocale applies it to the environment.
  static std::pair<std::string, std::string> FoldLocale(std::string_view country, std::string_view language);
  static bool IsChina();
  static bool IsGDPRCountry();
  static const std::vector<std::string>& gdprCountryCodes();

  /// Opens `url` unless it is empty. Only "https:" and the store scheme
  /// "market:" are opened (a store link goes to the store's web page on a
  /// desktop); anything else, or a URL with blanks or control characters, is
  /// refused with a warning. Opening goes through the platform's
  /// engine::UrlOpener, which the start-up binds to the desktop's opener.
  /// Returns whether it was handed on.
  static bool OpenUrl(std::string_view url);
  static std::string GetMarketURL(std::string_view bundleID);
  static std::string GetMarketReviewURL(std::string_view bundleID) { return GetMarketURL(bundleID); }
  static bool OpenMarket(std::string_view bundleID);
  static bool OpenMarket();
  static bool OpenMarketForReview(std::string_view appId = {});

  static std::string GetApplicationID();
  static std::string GetPackageName() { return GetApplicationID(); }
  /// A desktop cannot launch another app's package: always false.
  static bool IsInstalled(std::string_view bundleID);
  static std::string GetApplicationName();
  static std::string GetApplicationVersion();

  /// Puts the text on the system clipboard (engine::Clipboard: the desktop's when the start-up bound it).
  static bool SetClipboard(std::string_view content);

  using Frame = std::map<std::string, std::string>;
  /// One frame as "class", "method", "file", "line", or nothing when it does not match.
  static std::optional<Frame> ParseFrameString(bool withFileInfo, std::string_view frame);
  static std::vector<Frame> ParseStackTrace(std::string_view stackTrace);
  /// "<file, Lline> class:: method\n" per frame.
  static std::string ParseStackTraceToString(std::string_view stackTrace);

  // ---- seams for tests and for the platform ----
  /// Replaces the URL opener (tests record instead of opening); null restores engine::UrlOpener.
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);
  /// Replaces where the locale is read from (tests); null restores the environment.
  static void SetLocaleSource(std::function<std::string()> locale);
};

}  // namespace Korvi
