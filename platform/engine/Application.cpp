#include "platform/engine/Application.h"

#include <cstdlib>

namespace engine {
namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}
}  // namespace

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
