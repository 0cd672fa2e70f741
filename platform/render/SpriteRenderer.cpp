/*
 * Places a sprite's rectangle around its pivot in local units and hands it to the painter with the
 * combined transform and tint. Render and bounds both start from LocalRect.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/Transform.h"

namespace engine {

Rect SpriteRenderer::LocalRect() const {
  if (!sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0) return {};
  // The pivot becomes a fraction of the sprite, so it keeps its relative place when size replaces
  // the pixel size.
  Vector2 pivot{sprite->pivot.x / sprite->rect.width, sprite->pivot.y / sprite->rect.height};
  Vector2 sz = drawMode == SpriteDrawMode::Simple
                   ? Vector2{sprite->rect.width / pixelsPerUnit, sprite->rect.height / pixelsPerUnit}
                   : size;
  // A 200 x 100 sprite with a centred pivot at 100 pixels per unit gives (-1, -0.5, 2, 1).
  return Rect(-pivot.x * sz.x, -pivot.y * sz.y, sz.x, sz.y);
}

void SpriteRenderer::Render(RenderContext& ctx) {
  if (!sprite || color.a <= 0) return;
  Rect r = LocalRect();
  // Starting at the far edge with a negative width covers the same area, so flips leave bounds
  // unchanged.
  if (flipX) r = Rect(r.xMax(), r.y, -r.width, r.height);
  if (flipY) r = Rect(r.x, r.yMax(), r.width, -r.height);
  DrawState state;
  state.transform = ctx.worldToPixels * Affine2D::FromMatrix(transform()->localToWorldMatrix());
  state.color = material ? color * material->drawColor() : color;
  state.look = material ? material->look() : DrawLook::Normal;
  // Borders are in texels; one texel is 1 / pixelsPerUnit world units.
  ctx.painter.DrawSprite(*sprite, r, state, drawMode, {}, 1.0f / pixelsPerUnit);
}

Bounds SpriteRenderer::bounds() const {
  Rect r = LocalRect();
  Bounds b(transform()->TransformPoint({r.center().x, r.center().y, 0}), {});
  for (Vector2 c : {r.min(), r.max(), Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMin()}})
    b.Encapsulate(transform()->TransformPoint({c.x, c.y, 0}));
  return b;
}

}  // namespace engine
