#pragma once
// Facts about the machine, and the few services the desktop program supplies
// to the engine (the clipboard, opening a URL), installed as hooks at start.

#include <functional>
#include <string>

namespace engine {

class SystemInfo {
 public:
  /// The machine's model (from the firmware's product name), or "PC".
  static std::string deviceModel();
  /// The host name, or "localhost".
  static std::string deviceName();
  /// A stable id of this machine (its machine id), "" when there is none.
  static std::string deviceUniqueIdentifier();
  /// The kernel's name and release, e.g. "Linux 6.1.0".
  static std::string operatingSystem();
};

class Clipboard {
 public:
  /// The text on the system clipboard (kept in memory when no hook is installed).
  static std::string Get();
  static void Set(const std::string& text);
  /// The program's clipboard access; null restores the in-memory one.
  static void InstallHooks(std::function<std::string()> get, std::function<void(const std::string&)> set);
};

class UrlOpener {
 public:
  /// Asks the desktop to open `url` (http, https or mailto only; anything else
  /// is refused with an error line). Answers whether it was handed over.
  static bool Open(const std::string& url);
  /// The program's opener; without one, URLs are only logged (after one error line naming the hook).
  static void InstallHook(std::function<bool(const std::string&)> open);
  /// The host of `url` (without any user part), for log lines: the rest of an
  /// address may carry a token. Empty when the text names no host.
  static std::string HostOf(const std::string& url);
};

}  // namespace engine
