#pragma once
// PanelProfile: the popup in which the player dresses one cat.

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UITexture.h"
#include "shell/popup/PopupBase.h"

class PanelProfile : public PopupBase {
 public:
  engine::Ref<engine::ui::UITexture> profileBg;  // weak; a dragged sticker stays inside its bounds

  /// Fills the editor for a cat that has appeared; called right after opening.
  void Set(int catID);

  /// The world bounds of every active widget of the profile background (itself included).
  engine::Bounds GetProfileBgBounds() const;
};
