/*
 * Reads machine facts from system files and POSIX calls, with a fallback when a source gives
 * nothing, and routes clipboard and URL requests to functions the program installs. The clipboard
 * hooks sit in one static record beside the in-memory text used without them. A URL passes a
 * scheme check before it reaches the opener, and log lines carry just the part HostOf cuts out.
 */
#include "platform/engine/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>

#include "platform/engine/Hook.h"
#include "platform/engine/Log.h"

namespace engine {
namespace {

// A file that cannot be opened gives an empty line, which callers take as the cue for their
// fallback.
std::string FirstLine(const char* file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

struct Hooks {
  std::function<std::string()> getClipboard;
  std::function<void(const std::string&)> setClipboard;
  std::string memoryClipboard;
};

Hooks& H() {
  static Hooks hooks;
  return hooks;
}

// Without the program's opener a URL is only logged.
Hook<bool(const std::string&)> openUrl{"UrlOpener::InstallHook", [](const std::string& url) {
                                         Log::Info("Open URL on " + UrlOpener::HostOf(url));
                                         return false;
                                       }};

}  // namespace

std::string SystemInfo::deviceModel() {
  std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  return model.empty() ? "PC" : model;
}

std::string SystemInfo::deviceName() {
  char name[256] = {};
  // The length passed leaves the last byte of the zeroed buffer alone, so a name that fills it
  // still ends in zero.
  if (gethostname(name, sizeof name - 1) != 0 || !name[0]) return "localhost";
  return name;
}

std::string SystemInfo::deviceUniqueIdentifier() {
  std::string id = FirstLine("/etc/machine-id");
  return id.empty() ? FirstLine("/var/lib/dbus/machine-id") : id;
}

std::string SystemInfo::operatingSystem() {
  utsname u{};
  if (uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

std::string Clipboard::Get() { return H().getClipboard ? H().getClipboard() : H().memoryClipboard; }

void Clipboard::Set(const std::string& text) {
  if (H().setClipboard)
    H().setClipboard(text);
  else
    H().memoryClipboard = text;
}

void Clipboard::InstallHooks(std::function<std::string()> get, std::function<void(const std::string&)> set) {
  H().getClipboard = std::move(get);
  H().setClipboard = std::move(set);
}

bool UrlOpener::Open(const std::string& url) {
  // Searching back from position 0 tests the prefix alone. The match is case-sensitive, so a
  // scheme in capitals is refused.
  bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
  if (!allowed || url.find_first_of("\r\n") != std::string::npos) {
    Log::Error("Refused to open a URL on '" + HostOf(url) + "': only http, https and mailto links are opened");
    return false;
  }
  return openUrl(url);
}

// Drops the user part, then the port: me@host:80 becomes host:80, then host. A mailto link has no
// :// and gives an empty text.
std::string UrlOpener::HostOf(const std::string& url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return "";
  const std::size_t begin = scheme + 3;
  std::string authority = url.substr(begin, url.find_first_of("/?#\\", begin) - begin);
  if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
  // For a bracketed IPv6 host the search starts at the closing bracket, so colons inside the
  // brackets are not taken for the port.
  const std::size_t port = authority.find(':', authority.starts_with('[') ? authority.find(']') : 0);
  return authority.substr(0, port);
}

void UrlOpener::InstallHook(std::function<bool(const std::string&)> open) { openUrl.Install(std::move(open)); }

}  // namespace engine
