#pragma once
// UITexture: a widget that draws a whole texture (or the part given by uvRect).

#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/widgets/UIWidget.h"

namespace engine::ui {

class UITexture : public UIWidget {
 public:
  std::shared_ptr<Texture2D> mainTexture;
  /// Normalised part of the texture drawn.
  Rect uvRect = Rect(0, 0, 1, 1);
  std::shared_ptr<Material> material;
  /// Share of the picture drawn, filled from the bottom up (0 draws nothing).
  float fillAmount = 1;

  void MakePixelPerfect() override {
    if (mainTexture) SetDimensions(mainTexture->width(), mainTexture->height());
  }
  void OnDraw(UIDrawContext& dc) override;
};

}  // namespace engine::ui
