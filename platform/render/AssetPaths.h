#pragma once
// Where the packaged resources live: the running engine's assets folder, else
// $CUSHION_ASSETS_DIR, else the folder the build was configured with. Resource paths ("Atlas/Common") are relative to
// its Resources folder and may not climb out of it.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AssetPaths {
 public:
  /// The Resources folder, without a trailing slash.
  static std::string ResourcesDir();
  /// ResourcesDir()/relative, or nothing when `relative` is absolute or contains "..".
  static std::optional<std::string> Resolve(std::string_view relative);
};

}  // namespace engine
