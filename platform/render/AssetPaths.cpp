#include "platform/render/AssetPaths.h"

#include <cstdlib>

#include "platform/engine/Application.h"

namespace engine {

std::string AssetPaths::ResourcesDir() {
  // The running engine's folder wins, so that fonts and atlases come from where every other
  // resource does; before start-up, the environment or the configured default.
  std::string root = Application::assetsPath();
  if (root.empty()) {
    const char* env = std::getenv("CUSHION_ASSETS_DIR");
    root = env && *env ? env : CUSHION_ASSETS_DIR_DEFAULT;
  }
  while (!root.empty() && root.back() == '/') root.pop_back();
  return root + "/Resources";
}

std::optional<std::string> AssetPaths::Resolve(std::string_view relative) {
  if (relative.empty() || relative.front() == '/' || relative.find("..") != std::string_view::npos ||
      relative.find('\\') != std::string_view::npos)
    return std::nullopt;
  return ResourcesDir() + "/" + std::string(relative);
}

}  // namespace engine
