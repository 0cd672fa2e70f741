#pragma once
// The stage-ready popup of the travel levels, from 100. Built in
// VPanelStageReady.cpp, beside the other kind, since both share one layout.

#include "game/screens/stage/VPanelStageReady.h"

namespace engine {
class Transform;
}

/// One travel ticket per stage.
class PanelStageReadyTravel : public VPanelStageReady {
 public:
  void ProcGameStart() override;
  void ProcGameNext() override;
  static PanelStageReadyTravel* Create(engine::Transform* parent);

 private:
  bool HasFee();
};
