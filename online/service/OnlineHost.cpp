/*
 * Backs the stand-alone host with an in-memory preference map, the system clocks and the LANG
 * variable. Preferences last only as long as the host and its copies, and the locale is read
 * afresh on each call.
 */
#include "online/service/OnlineHost.h"

#include "platform/engine/Time.h"
#include "platform/net/Reachability.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <map>

// Held through a shared_ptr, so copies of a host share one set of preferences.
struct DesktopOnlineHost::Prefs {
  std::map<std::string, std::string> values;
};

namespace {

// "en_GB.UTF-8" -> language "en", country "GB".
std::pair<std::string, std::string> LocaleParts() {
  const char* lang = std::getenv("LANG");
  std::string text = lang && *lang ? lang : "en_US";
  text = text.substr(0, text.find('.'));
  auto sep = text.find('_');
  std::string language = text.substr(0, sep);
  std::string country = sep == std::string::npos ? "US" : text.substr(sep + 1);
  // "C.UTF-8" has lost its suffix by now and becomes en and US. A language without a country, such
  // as "de", keeps its language and gets US above.
  if (language == "C" || language == "POSIX" || language.empty()) language = "en", country = "US";
  return {language, country};
}

}  // namespace

DesktopOnlineHost::DesktopOnlineHost(std::string appVersion)
    : prefs_(std::make_shared<Prefs>()), appVersion_(std::move(appVersion)) {}

std::string DesktopOnlineHost::GetPref(const std::string& key, const std::string& fallback) {
  // The first read stores its fallback, so a later read of the same key with another fallback
  // still returns the first one.
  auto [it, inserted] = prefs_->values.try_emplace(key, fallback);
  return it->second;
}

void DesktopOnlineHost::SetPref(const std::string& key, const std::string& value) { prefs_->values[key] = value; }

bool DesktopOnlineHost::CanUseInternet() { return engine::net::Reachability::IsReachable(); }

std::string DesktopOnlineHost::CountryCode() {
  std::string c = LocaleParts().second;
  // The unsigned char parameter matters: toupper is undefined for negative char values.
  std::transform(c.begin(), c.end(), c.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  return c;
}

std::string DesktopOnlineHost::LanguageCode() {
  std::string l = LocaleParts().first;
  std::transform(l.begin(), l.end(), l.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return l;
}

double DesktopOnlineHost::RealtimeSinceStartup() { return engine::Time::realtimeSinceStartupAsDouble(); }

std::int64_t DesktopOnlineHost::UnixTime() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
