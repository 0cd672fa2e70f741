#pragma once
// The loading cover: a dimmed screen with a line of text, above every popup.
// The back key never closes it.

#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelLoading : public PopupBase {
 public:
  bool CanClose() override { return false; }

  static PanelLoading* Create(engine::Transform* parent);
};
