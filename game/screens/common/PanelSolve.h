#pragma once
// The cover shown while the hint's solution is searched; it has no behaviour
// of its own. Built in PanelStageEnter.cpp.

#include "shell/popup/PopupBase.h"

namespace engine {
class Transform;
}

class PanelSolve : public PopupBase {
 public:
  static PanelSolve* Create(engine::Transform* parent);
};
