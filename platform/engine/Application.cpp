#include "platform/engine/Application.h"

#include <signal.h>

#include <cstdlib>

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
  if (auto x = Env("XDG_DATA_HOME"); !x.empty()) return x + "/cushion";
  if (auto h = Env("HOME"); !h.empty()) return h + "/.local/share/cushion";
  return "./cushion-data";
}

std::string Application::ResolveAssetsPath() {
  if (auto a = Env("CUSHION_ASSETS_DIR"); !a.empty()) return a;
  return CUSHION_ASSETS_DIR_DEFAULT;
}

}  // namespace engine
