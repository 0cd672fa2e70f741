#include "platform/widgets/UITexture.h"

namespace engine::ui {

void UITexture::OnDraw(UIDrawContext& dc) {
  if (!mainTexture) return;
  Vector4 d = drawingDimensions();
  float tw = static_cast<float>(mainTexture->width()), th = static_cast<float>(mainTexture->height());
  Rect src(uvRect.x * tw, uvRect.y * th, uvRect.width * tw, uvRect.height * th);
  if (material) {
    dc.state.look = material->look();
    dc.state.color = dc.state.color * material->drawColor();
  }
  dc.render.painter.DrawTexture(mainTexture.get(), src, Rect::MinMaxRect(d.x, d.y, d.z, d.w), dc.state);
}

}  // namespace engine::ui
