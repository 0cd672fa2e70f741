#include "game/screens/cats/PanelProfile.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIWidget.h"

engine::Bounds PanelProfile::GetProfileBgBounds() const {
  engine::Bounds b;
  engine::ui::UITexture* bg = profileBg.get();
  if (!bg) return b;
  bool first = true;
  for (const engine::ui::UIWidget* w : bg->GetComponentsInChildren<engine::ui::UIWidget>())
    for (const engine::Vector3& corner : w->worldCorners()) {
      if (first) b = engine::Bounds(corner, {});
      b.Encapsulate(corner);
      first = false;
    }
  return b;
}

void PanelProfile::Set(int) {}
