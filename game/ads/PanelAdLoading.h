#pragma once
// The cover while a full-screen ad loads: the screen dimmed, a turning mark.
// Only the ad's opening or the loading time-out closes it, never the back key.

#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelAdLoading : public PopupBase {
 public:
  bool CanClose() override { return false; }

  static PanelAdLoading* Create(engine::Transform* parent);
};
