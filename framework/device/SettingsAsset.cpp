/*
 * Finds the resources folder, parses a named JSON object from its Settings folder and extracts
 * required texts. Each failure becomes an exception, so callers get a usable value or none.
 */
#include "framework/device/SettingsAsset.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/engine/Application.h"

namespace Korvi {

// The engine's folder comes first, then the environment variable if it has text, then the build's
// default. Trailing slashes are cut: "/data/assets//" gives "/data/assets/Resources".
std::string SettingsAsset::ResourcesDir() {
  // The running engine's folder when it has one, so that tests on another assets folder are followed.
  if (!engine::Application::assetsPath().empty()) return engine::Application::resourcesPath();
  const char* env = std::getenv("CUSHION_ASSETS_DIR");
  std::string root = (env != nullptr && *env != '\0') ? env : CUSHION_ASSETS_DIR_DEFAULT;
  while (!root.empty() && root.back() == '/') root.pop_back();
  return root + "/Resources";
}

nlohmann::ordered_json SettingsAsset::Load(std::string_view name) {
  // Refuses separators and ".." before the path is built, so a name cannot lead out of the
  // Settings folder.
  if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
    throw std::invalid_argument("settings asset name must be a plain file name");
  const std::string path = ResourcesDir() + "/Settings/" + std::string(name) + ".json";
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("settings asset missing: " + path);
  std::stringstream buffer;
  buffer << in.rdbuf();
  // With exceptions off, bad JSON yields a discarded value, and the error below can name the path
  // without quoting content.
  nlohmann::ordered_json json = nlohmann::ordered_json::parse(buffer.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object())
    throw std::runtime_error("settings asset is not a JSON object: " + path);
  return json;
}

std::string SettingsAsset::Text(const nlohmann::ordered_json& asset, std::string_view assetName, std::string_view key) {
  auto it = asset.find(std::string(key));
  if (it == asset.end() || !it->is_string())
    throw std::runtime_error("settings asset " + std::string(assetName) + " lacks the text \"" + std::string(key) +
                             "\"");
  return it->get<std::string>();
}

}  // namespace Korvi
