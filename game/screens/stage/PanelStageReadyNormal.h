#pragma once
// The stage-ready popup of the levels below 100. Built in VPanelStageReady.cpp,
// beside the other kind, since both share one layout.

#include "game/screens/stage/VPanelStageReady.h"

namespace engine {
class Transform;
}

/// One life per stage.
class PanelStageReadyNormal : public VPanelStageReady {
 public:
  void ProcGameStart() override;
  void ProcGameNext() override;
  static PanelStageReadyNormal* Create(engine::Transform* parent);

 private:
  bool HasFee();
};
