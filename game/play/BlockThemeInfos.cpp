/*
 * Builds template paths from strings alone; only GetBlockTemplate asks whether the template
 * exists, so callers of the two path methods must check that themselves.
 */
#include "game/play/BlockThemeInfos.h"

#include "foundation/text/CompositeFormat.h"
#include "platform/engine/Templates.h"

std::string BlockThemeInfos::GetBlockPath(const std::string& theme, BlockOrientation::Orientation orientation,
                                          int length) {
  // A theme without an underscore is its own prefix, since find then returns npos: "T12" gives
  // folder "12".
  const std::string prefix = theme.substr(0, theme.find('_'));
  // An empty prefix is kept as it is, because substr(1) on an empty string throws.
  const std::string folder = prefix.empty() ? prefix : prefix.substr(1);
  const char* direction = orientation == BlockOrientation::Horizontal ? "H" : "V";
  return "Block/Theme_" + folder + "/" + Korvi::Format("{0}_{1}{2}", theme, direction, length == 2 ? 2 : 3);
}

std::string BlockThemeInfos::GetObstacleFixedPath(const std::string& type) {
  return Korvi::Format("Block/Fixed/{0}", type);
}

std::optional<std::string> BlockThemeInfos::GetBlockTemplate(const std::string& theme,
                                                             BlockOrientation::Orientation orientation,
                                                             Korvi::BlockType /*blockType*/, int length) {
  std::string path = GetBlockPath(theme, orientation, length);
  if (!engine::Templates::Exists(path)) return std::nullopt;
  return path;
}
