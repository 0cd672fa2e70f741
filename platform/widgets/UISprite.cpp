/*
 * Resolves the sprite by name in the atlas on each draw, so a change of atlas or name shows at the
 * next draw. With no atlas, no name or no match, nothing is drawn and the size stays as it was.
 */
#include "platform/widgets/UISprite.h"

namespace engine::ui {

const Sprite* UISprite::GetAtlasSprite() const {
  if (!atlas_ || spriteName_.empty()) return nullptr;
  return atlas_->GetSprite(spriteName_);
}

void UISprite::MakePixelPerfect() {
  if (const Sprite* s = GetAtlasSprite())
    SetDimensions(static_cast<int>(s->rect.width), static_cast<int>(s->rect.height));
}

void UISprite::OnDraw(UIDrawContext& dc) {
  const Sprite* s = GetAtlasSprite();
  if (!s) return;
  Vector4 d = drawingDimensions();
  Rect r = Rect::MinMaxRect(d.x, d.y, d.z, d.w);
  // A flip is a negative size measured from the far edge: x 0, width 10 becomes x 10, width -10,
  // covering the same area.
  if (flip == Flip::Horizontally || flip == Flip::Both) r = Rect(r.xMax(), r.y, -r.width, r.height);
  if (flip == Flip::Vertically || flip == Flip::Both) r = Rect(r.x, r.yMax(), r.width, -r.height);
  if (material) {
    dc.state.look = material->look();
    dc.state.color = dc.state.color * material->drawColor();
  }
  // Indexed by the value of `type`, so the order must match SpriteType.
  static const SpriteDrawMode modes[] = {SpriteDrawMode::Simple, SpriteDrawMode::Sliced, SpriteDrawMode::Tiled,
                                         SpriteDrawMode::Filled};
  dc.render.painter.DrawSprite(*s, r, dc.state, modes[static_cast<int>(type)], {fillDirection, fillAmount, invert}, 1);
}

}  // namespace engine::ui
