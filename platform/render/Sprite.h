#pragma once
// A named rectangle of a texture, with nine-slice borders and a pivot.

#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/render/Texture2D.h"

namespace engine {

struct Sprite {
  std::string name;
  std::shared_ptr<Texture2D> texture;
  /// Pixel rectangle inside the texture, y measured from the bottom row.
  Rect rect;
  /// Nine-slice borders in pixels: x = left, y = bottom, z = right, w = top.
  Vector4 border;
  /// Pivot in pixels from the rectangle's bottom-left corner.
  Vector2 pivot;

  bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace engine
