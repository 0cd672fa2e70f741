/*
 * Draws the mainTexture region chosen by uvRect into the widget's rectangle, cut to the fill
 * amount.
 */
#include "platform/widgets/UITexture.h"

#include <algorithm>

namespace engine::ui {

void UITexture::OnDraw(UIDrawContext& dc) {
  if (!mainTexture) return;
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fill <= 0) return;
  Vector4 d = drawingDimensions();
  // The target and source heights shrink by the same share, so the picture is cropped, not
  // squashed: -50..50 at fill 0.25 becomes -50..-25.
  d.w = d.y + (d.w - d.y) * fill;
  float tw = static_cast<float>(mainTexture->width()), th = static_cast<float>(mainTexture->height());
  Rect src(uvRect.x * tw, uvRect.y * th, uvRect.width * tw, uvRect.height * th * fill);
  if (material) {
    dc.state.look = material->look();
    dc.state.color = dc.state.color * material->drawColor();
  }
  dc.render.painter.DrawTexture(mainTexture.get(), src, Rect::MinMaxRect(d.x, d.y, d.z, d.w), dc.state);
}

}  // namespace engine::ui
