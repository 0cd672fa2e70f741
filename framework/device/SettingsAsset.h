#pragma once
// Reads one settings asset, a JSON object under Resources/Settings, by name.
// Built-in keys and ids live there rather than in the code, so that a build
// can carry its own without a source change.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Korvi {

class SettingsAsset {
 public:
  /// The asset "Settings/<name>.json" under the packaged resources
  /// ($CUSHION_ASSETS_DIR, else the folder the build was configured with).
  /// Throws std::runtime_error naming the file (never its content) when it is
  /// missing, unreadable or not a JSON object. `name` must be a plain file name.
  static nlohmann::ordered_json Load(std::string_view name);

  /// The text member `key` of `asset`; throws std::runtime_error naming the
  /// asset and key when it is absent or not text.
  static std::string Text(const nlohmann::ordered_json& asset, std::string_view assetName, std::string_view key);

  static std::string ResourcesDir();
};

}  // namespace Korvi
