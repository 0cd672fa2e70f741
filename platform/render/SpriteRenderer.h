#pragma once
// Draws a sprite in the world: at its transform, sized by the sprite's pixels
// at 100 pixels per world unit (or by `size` when sliced or tiled), around
// the sprite's pivot, tinted by `color` (colour and alpha are plain fields so
// that animation clips can drive them).

#include <memory>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<const Sprite> sprite;
  Color color = Color::white();
  bool flipX = false, flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  /// World size used by the sliced and tiled modes.
  Vector2 size = {1, 1};
  float pixelsPerUnit = 100;

  void Render(RenderContext& ctx) override;
  Bounds bounds() const override;

 private:
  Rect LocalRect() const;
};

}  // namespace engine
