#include "platform/render/AssetPaths.h"

#include <cstdlib>

namespace engine {

std::string AssetPaths::ResourcesDir() {
  const char* env = std::getenv("CUSHION_ASSETS_DIR");
  std::string root = env && *env ? env : CUSHION_ASSETS_DIR_DEFAULT;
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
