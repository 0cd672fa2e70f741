/*
 * Loads a settings file as JSON, giving an empty result on failure so SingletonSO keeps its
 * default-built record.
 */
#include "framework/core/Singleton.h"

#include <fstream>
#include <sstream>

#include "framework/device/SettingsAsset.h"

namespace Korvi::detail {

std::optional<nlohmann::ordered_json> TryLoadSettings(const std::string& path) {
  // The ".." match is by substring, so a name like "a..b" is refused too.
  if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos) return std::nullopt;
  std::ifstream in(SettingsAsset::ResourcesDir() + "/Settings/" + path + ".json", std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed text yields a discarded value instead of throwing.
  auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

}  // namespace Korvi::detail
