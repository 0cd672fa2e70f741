/*
 * Answers questions about the device, the locale and the application, and keeps what it learns in
 * function-local statics for the life of the process. CheckLocale fills one shared LocaleState,
 * which the country, language and time zone getters read and refill on request; IsChina and
 * IsGDPRCountry build on the country getter. Store links are made by GetMarketURL and pass through
 * OpenUrl, the one gate to the opener. The two ids are kept in PrefsHost. A stack trace is split
 * into lines, matched against one of two patterns and returned as maps or as text.
 */
#include "framework/device/EngineUtil.h"

#include <unistd.h>


#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
// GCC 12 reports false "may be used uninitialized" warnings inside <regex>'s own code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop

#include "foundation/math/RandomSource.h"
#include "framework/device/SettingsAsset.h"
#include "framework/storage/ConvertUtil.h"
#include "framework/storage/PrefsHost.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/engine/Log.h"
#include "platform/engine/SystemInfo.h"
#include "platform/net/Reachability.h"

namespace Korvi {
namespace {

// CheckLocale writes every field except currencyCode, which comes from SetCurrencyCode alone, so a
// recheck does not lose it.
struct LocaleState {
  std::string countryCode, languageCode, currencyCode, timeZoneId;
  // Read once until asked again: a "C" locale leaves the codes empty, and
  // reading the time zone files on every request is not free.
  bool checked = false;
};
LocaleState& Locale() {
  static LocaleState state;
  return state;
}

// Empty until SetUrlOpener fills it; OpenUrl tests for that and then falls back to
// engine::UrlOpener.
std::function<bool(const std::string&)>& UrlOpener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}
// While this is empty, CheckLocale reads the environment instead.
std::function<std::string()>& LocaleSource() {
  static std::function<std::string()> source;
  return source;
}

// The cast to unsigned char is needed here and in Lower: a plain char above 0x7f can be negative,
// and toupper and tolower are undefined for negative values other than EOF.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The first variable with text wins, in the precedence POSIX gives them. An empty one counts as
// unset: LC_ALL="" with LANG="de_DE.UTF-8" and no LC_MESSAGES gives "de_DE.UTF-8".
std::string EnvironmentLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v != nullptr && *v != '\0') return v;
  }
  return "";
}

// A missing or unreadable file is no error: getline then leaves the line empty, and callers take
// "" as their cue to use a fallback. Trailing white space is cut, so a file ending in "\r\n"
// yields clean text.
std::string ReadFirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

// Tries TZ, then /etc/timezone, then the target of the /etc/localtime link. A leading ":" in TZ is
// syntax and not part of the name, so it is dropped.
std::string SystemTimeZone() {
  if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') return tz[0] == ':' ? tz + 1 : tz;
  std::string id = ReadFirstLine("/etc/timezone");
  if (!id.empty()) return id;
  std::error_code ec;
  // The error_code overload keeps a missing or ordinary file from throwing. In
  // "/usr/share/zoneinfo/Asia/Seoul" the marker is found at 11, and skipping its 9 characters
  // leaves "Asia/Seoul".
  auto target = std::filesystem::read_symlink("/etc/localtime", ec).string();
  auto at = target.find("zoneinfo/");
  return ec || at == std::string::npos ? "" : target.substr(at + 9);
}

std::string DeviceModel() {
  std::string model = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
  return model.empty() ? "Desktop" : model;
}

std::string DeviceName() {
  // The zeroed buffer has one byte more than gethostname is told of, so the name is terminated
  // even when it fills the space.
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof(name) - 1) != 0) return "";
  return name;
}

// Builds a random version 4 UUID in lower case, 36 characters long with its hyphens.
std::string NewGuid() {
  auto b = engine::SecureRandom::Bytes(16);
  // These two lines set the version and variant bits and keep the rest random: 0xa7 in byte 6
  // becomes 0x47, and 0xff in byte 8 becomes 0xbf.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0f) | 0x40);
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3f) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < 16; ++i) {
    // Hyphens go in before bytes 4, 6, 8 and 10, which gives groups of 8-4-4-4-12 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(kHex[b[i] >> 4]);
    out.push_back(kHex[b[i] & 15]);
  }
  return out;
}

// Loaded on the first request for an application fact. If Load throws, the static stays
// uninitialised and the next call tries again.
const nlohmann::ordered_json& AppFacts() {
  static const nlohmann::ordered_json facts = SettingsAsset::Load("FrameworkServiceIds");
  return facts;
}

}  // namespace

bool EngineUtil::CanUseInternet() { return engine::net::Reachability::IsReachable(); }

std::string EngineUtil::GetUniqueIdentifier() {
  // A stored id is returned untouched, so a later change of host name or model does not alter it.
  if (PrefsHost::HasKey(kUniqueIdKey)) return PrefsHost::GetString(kUniqueIdKey);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  // Adds 32 hexadecimal digits from the general random source; the masks keep both table indexes
  // within 0 to 15. The GUID, model and host name follow, and the hash brings the whole to a fixed
  // length.
  for (int i = 0; i < 16; ++i) {
    int b = GlobalRandom::Range(0, 256);
    text.push_back(kHex[(b >> 4) & 15]);
    text.push_back(kHex[b & 15]);
  }
  text += NewGuid() + DeviceModel() + DeviceName();
  std::string id = ConvertUtil::MD5(text);
  PrefsHost::SetString(kUniqueIdKey, id);
  return id;
}

std::string EngineUtil::GetAdvertisingIdentifier() {
  return PrefsHost::HasKey(kAdvertisingIdKey) ? PrefsHost::GetString(kAdvertisingIdKey) : "";
}

// The callback runs before this function returns, after any store. Forcing copies the per-install
// id over the stored advertising id, and that id stays the same while its own entry exists.
void EngineUtil::RequestAdvertisingIdentifier(const std::function<void(const std::string&)>& callback,
                                              bool forceRequest) {
  std::string id;
  if (PrefsHost::HasKey(kAdvertisingIdKey) && !forceRequest) {
    id = PrefsHost::GetString(kAdvertisingIdKey);
  } else {
    // No advertising id exists on a desktop: the per-install id takes its place.
    id = GetUniqueIdentifier();
    PrefsHost::SetString(kAdvertisingIdKey, id);
  }
  if (callback) callback(id);
}

// Android must be tested before Linux, because Android toolchains define __linux__ as well.
std::string EngineUtil::GetDeviceType() {
#if defined(__ANDROID__)
  return "1";
#elif defined(__linux__)
  return "8";
#elif defined(_WIN32)
  return "4";
#elif defined(__APPLE__)
  return "6";
#else
  return "99";
#endif
}

// Order matters: the TW and CN rules must run before the last fallback, which turns any "zh" still
// left into "zh-cn". The lists serve callers that pass a whole tag: "zh_Hant" becomes "zh-hant",
// then "zh-tw".
std::pair<std::string, std::string> EngineUtil::FoldLocale(std::string_view country, std::string_view language) {
  std::string c = Upper(std::string(country));
  std::string l = Lower(std::string(language));
  std::replace(l.begin(), l.end(), '_', '-');
  if (c == "TW" && l == "zh") l = "zh-tw";
  if (c == "CN" && l == "zh") l = "zh-cn";
  if (l == "in") l = "id";
  static const std::vector<std::string> kSimplified{"zh-rcn",     "zh-hans",    "zh-hans-cn", "zh-hans-hk",
                                                    "zh-hans-mo", "zh-hans-sg", "zh-cn",      "zh-sg"};
  static const std::vector<std::string> kTraditional{"zh-ttw",     "zh-hant", "zh-hant-hk", "zh-hant-tw",
                                                     "zh-hant-mo", "zh-hk",   "zh-tw",      "zh-mo"};
  if (std::find(kSimplified.begin(), kSimplified.end(), l) != kSimplified.end()) l = "zh-cn";
  if (std::find(kTraditional.begin(), kTraditional.end(), l) != kTraditional.end()) l = "zh-tw";
  if (l == "zh") l = "zh-cn";
  return {c, l};
}

void EngineUtil::CheckLocale() {
  // "ll_CC.codeset@modifier"; "C" and "POSIX" name no language.
  std::string raw = LocaleSource() ? LocaleSource()() : EnvironmentLocale();
  // An absent mark gives npos, so min picks whichever comes first, or keeps the whole text. The
  // cut comes before the test for "C" so that "C.UTF-8" is recognised too.
  raw = raw.substr(0, std::min(raw.find('.'), raw.find('@')));
  if (raw == "C" || raw == "POSIX") raw.clear();
  // "pt_BR.UTF-8" has become "pt_BR" by now; the split at 2 gives "pt" and "BR". Without a
  // separator the country is empty.
  auto sep = raw.find_first_of("_-");
  std::string language = raw.substr(0, sep);
  std::string country = sep == std::string::npos ? "" : raw.substr(sep + 1);
  auto [c, l] = FoldLocale(country, language);
  Locale().countryCode = c;
  Locale().languageCode = l;
  Locale().timeZoneId = SystemTimeZone();
  // Set even when the codes came out empty, so an environment without a locale is not read again
  // on each request.
  Locale().checked = true;
}

std::string EngineUtil::GetCountryCode(bool recheck) {
  if (recheck || !Locale().checked) CheckLocale();
  return Locale().countryCode;
}

std::string EngineUtil::GetLanguageCode(bool recheck) {
  if (recheck || !Locale().checked) CheckLocale();
  return Locale().languageCode;
}

std::string EngineUtil::GetTimeZoneId(bool recheck) {
  if (recheck || !Locale().checked) CheckLocale();
  return Locale().timeZoneId;
}

// The recheck flag has no effect, as no locale source supplies a currency; the result is "" until
// SetCurrencyCode is called.
std::string EngineUtil::GetCurrencyCode(bool) { return Locale().currencyCode; }

void EngineUtil::SetCurrencyCode(std::string currencyCode) { Locale().currencyCode = std::move(currencyCode); }

bool EngineUtil::IsChina() {
  std::string c = GetCountryCode();
  return c == "CN" || c == "CHN";
}

// Codes are upper case, as FoldLocale returns them, and the comparison in IsGDPRCountry is exact.
// An unknown, empty country is not in the list and so counts as outside it.
const std::vector<std::string>& EngineUtil::gdprCountryCodes() {
  static const std::vector<std::string> codes{
      "AD", "AI", "AL", "AN", "AO", "AT", "AW", "AZ", "BA", "BE", "BF", "BG", "BI", "BJ", "BL", "BM", "BQ", "BW", "CD",
      "CF", "CG", "CH", "CI", "CM", "CV", "CW", "CY", "CZ", "DE", "DJ", "DK", "DZ", "EE", "ER", "ES", "ET", "FI", "FK",
      "FO", "FR", "GA", "GB", "GE", "GF", "GG", "GH", "GI", "GL", "GM", "GN", "GP", "GR", "GS", "GW", "GY", "HR", "HT",
      "HU", "IE", "IM", "IO", "IS", "IT", "JE", "KE", "KM", "KY", "LI", "LR", "LS", "LT", "LU", "LV", "MA", "MC", "MD",
      "ME", "MF", "MG", "MK", "ML", "MQ", "MR", "MS", "MT", "MU", "MW", "MZ", "NA", "NC", "NE", "NG", "NL", "NO", "PF",
      "PL", "PM", "PN", "PT", "RE", "RO", "RS", "RW", "SB", "SC", "SE", "SH", "SI", "SJ", "SK", "SL", "SM", "SN", "SO",
      "SR", "ST", "SX", "SZ", "TC", "TD", "TF", "TG", "TL", "TN", "TZ", "UG", "VA", "VG", "WF", "YT", "ZM", "ZR", "ZW"};
  return codes;
}

bool EngineUtil::IsGDPRCountry() {
  const auto& codes = gdprCountryCodes();
  return std::find(codes.begin(), codes.end(), GetCountryCode()) != codes.end();
}

bool EngineUtil::OpenUrl(std::string_view url) {
  if (url.empty()) return false;
  for (char c : url) {
    // Without the cast, UTF-8 bytes could be negative as char and would be refused as control
    // characters.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
      engine::Log::Warning("[KORVI::EngineUtil] OpenUrl:: refused a URL with blanks or control characters");
      return false;
    }
  }
  std::string target;
  if (url.starts_with("https://")) {
    target = std::string(url);
  } else if (url.starts_with("market://details?")) {
    // A desktop has no store app: its web page stands in.
    target = "https://play.google.com/store/apps/details?" + std::string(url.substr(17));
  } else {
    engine::Log::Warning("[KORVI::EngineUtil] OpenUrl:: refused a URL that is neither https nor a store link");
    return false;
  }
  return UrlOpener() ? UrlOpener()(target) : engine::UrlOpener::Open(target);
}

// Percent-encodes every byte outside the unreserved set, so the id stays one query value: "a&b"
// becomes "a%26b". A blank becomes "%20", which OpenUrl lets through where it would refuse a raw
// one.
std::string EngineUtil::GetMarketURL(std::string_view bundleID) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "market://details?id=";
  for (unsigned char c : bundleID) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

bool EngineUtil::OpenMarket(std::string_view bundleID) { return OpenUrl(GetMarketURL(bundleID)); }

bool EngineUtil::OpenMarket() { return OpenMarket(GetApplicationID()); }

bool EngineUtil::OpenMarketForReview(std::string_view appId) {
  // The temporary id string lives until the end of this full expression. Keeping the view in a
  // variable first would leave it dangling.
  return OpenUrl(GetMarketReviewURL(appId.empty() ? std::string_view(GetApplicationID()) : appId));
}

// Cached after the first success; a missing asset or key throws std::runtime_error, and the next
// call tries again.
std::string EngineUtil::GetApplicationID() {
  static const std::string id = SettingsAsset::Text(AppFacts(), "FrameworkServiceIds", "applicationId");
  return id;
}

bool EngineUtil::IsInstalled(std::string_view) { return false; }

std::string EngineUtil::GetApplicationName() {
  return SettingsAsset::Text(AppFacts(), "FrameworkServiceIds", "applicationName");
}

std::string EngineUtil::GetApplicationVersion() {
  return SettingsAsset::Text(AppFacts(), "FrameworkServiceIds", "applicationVersion");
}

bool EngineUtil::SetClipboard(std::string_view content) {
  // Through the platform's clipboard, which the start-up binds to the
  // desktop's; a headless run keeps the text in memory.
  engine::Clipboard::Set(std::string(content));
  return true;
}

namespace {
// The frame patterns with numbered groups: 1 class, 2 method, 3 file, 4 line.
const std::regex& FrameWithoutFileInfo() {
  // Greedy matching puts the split at the last dot before the parenthesis: "Game.Player.Jump
  // (Int32 n)" gives class "Game.Player" and method "Jump".
  static const std::regex re(R"(([^\s]+)\.([^\s\.]+)\s?\(.*\))");
  return re;
}
const std::regex& FrameWithFileInfo() {
  // For "Game.Player.Jump (Int32 n) in /src/Player.cs:42" the file group starts after the last
  // slash, giving "Player.cs" and line "42".
  static const std::regex re(R"(([^\s]+)\.([^\s\.]+)\s?\(.*\) .*[/|\\](.+):(\d+))");
  return re;
}
std::size_t CountMatches(const std::regex& re, const std::string& text) {
  return static_cast<std::size_t>(
      std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}
}  // namespace

std::optional<EngineUtil::Frame> EngineUtil::ParseFrameString(bool withFileInfo, std::string_view frame) {
  // The match results hold iterators into this copy, so it has to outlive them.
  std::string text(frame);
  std::smatch m;
  if (!std::regex_search(text, m, withFileInfo ? FrameWithFileInfo() : FrameWithoutFileInfo())) return std::nullopt;
  std::string cls = m[1].str(), method = m[2].str();
  // Without file information the class name stands in for the file, with line "0"; the "<filename
  // unknown>" placeholder is treated alike below.
  std::string file = withFileInfo && m[3].matched ? m[3].str() : cls;
  std::string line = withFileInfo && m[4].matched ? m[4].str() : "0";
  if (file == "<filename unknown>") {
    file = cls;
    line = "0";
  }
  return Frame{{"class", cls}, {"method", method}, {"file", file}, {"line", line}};
}

// The first line decides the pattern for the whole trace and must match it exactly once; otherwise
// the result is empty. Later lines that do not match are dropped, including the empty one after a
// final newline.
std::vector<EngineUtil::Frame> EngineUtil::ParseStackTrace(std::string_view stackTrace) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Adds at least one entry even for empty input, so lines[0] below exists.
  for (;;) {
    auto end = stackTrace.find('\n', start);
    lines.emplace_back(stackTrace.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  bool withFileInfo;
  // The detailed pattern is tried first, because a frame with file information also fits the
  // shorter one and would lose its file and line.
  if (CountMatches(FrameWithFileInfo(), lines[0]) == 1) {
    withFileInfo = true;
  } else if (CountMatches(FrameWithoutFileInfo(), lines[0]) == 1) {
    withFileInfo = false;
  } else {
    return {};
  }
  std::vector<Frame> frames;
  for (const auto& line : lines)
    if (auto f = ParseFrameString(withFileInfo, line)) frames.push_back(std::move(*f));
  return frames;
}

// A frame reads "<Player.cs, L42> Game.Player:: Jump"; a trace without usable frames gives "".
std::string EngineUtil::ParseStackTraceToString(std::string_view stackTrace) {
  std::string out;
  for (auto& f : ParseStackTrace(stackTrace))
    out += "<" + f["file"] + ", L" + f["line"] + "> " + f["class"] + ":: " + f["method"] + "\n";
  return out;
}

void EngineUtil::SetUrlOpener(std::function<bool(const std::string&)> opener) { UrlOpener() = std::move(opener); }

void EngineUtil::SetLocaleSource(std::function<std::string()> locale) {
  LocaleSource() = std::move(locale);
  // Drops the cached codes, so the next getter reads from the new source.
  Locale().checked = false;
}

}  // namespace Korvi
