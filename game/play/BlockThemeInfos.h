#pragma once
// Where the block templates live: a theme, an orientation and a length name
// one ordinary block template, an obstacle type one fixed obstacle template.

#include <optional>
#include <string>

#include "platform/engine/Behaviour.h"
#include "puzzle/board/Block.h"

class BlockThemeInfos : public engine::Behaviour {
 public:
  void Init() {}

  /// "Block/Theme_" + the theme's first part less its first character + "/"
  /// + theme + "_" + "H" or "V" + 2 or 3 (any length other than 2 is 3):
  /// "T1_Wood", horizontal, 2 -> "Block/Theme_1/T1_Wood_H2".
  static std::string GetBlockPath(const std::string& theme, BlockOrientation::Orientation orientation, int length);
  /// "Block/Fixed/" + the obstacle type.
  static std::string GetObstacleFixedPath(const std::string& type);

  /// The template path when such a template exists, else nullopt. The block
  /// type does not pick a template.
  static std::optional<std::string> GetBlockTemplate(const std::string& theme,
                                                     BlockOrientation::Orientation orientation,
                                                     Korvi::BlockType blockType, int length);
};
