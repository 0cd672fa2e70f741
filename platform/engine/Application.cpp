#include "platform/engine/Application.h"

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}
}  // namespace

void Application::QuitOnTerminationSignals() {
  struct sigaction action {};
  action.sa_handler = [](int signal) { terminationSignal_ = signal; };
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no restart: a read waiting for a line ends at once
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

std::string Application::ResolveDataPath() {
  if (auto d = Env("CUSHION_DATA_DIR"); !d.empty()) return d;
  // A relative XDG_DATA_HOME is to be ignored, as the XDG rules say.
  if (auto x = Env("XDG_DATA_HOME"); !x.empty() && x.front() == '/') return x + "/cushion";
  if (auto h = Env("HOME"); !h.empty()) return h + "/.local/share/cushion";
  // Without HOME the account's own home still is the place; a folder relative
  // to wherever the game was started from would be a different one each time.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return std::string(found->pw_dir) + "/.local/share/cushion";
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  return (ec ? std::filesystem::path("/") : here).string() + "/cushion-data";
}

std::string Application::ResolveAssetsPath() {
  if (auto a = Env("CUSHION_ASSETS_DIR"); !a.empty()) return a;
  return CUSHION_ASSETS_DIR_DEFAULT;
}

}  // namespace engine
