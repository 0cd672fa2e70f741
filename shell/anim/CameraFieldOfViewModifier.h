#pragma once
// Widens the orthographic camera of its object on screens taller than 16:9,
// so that the board keeps its width. Exactly 16:9 screens keep the scene's size.

#include "platform/engine/Behaviour.h"

class CameraFieldOfViewModifier : public engine::Behaviour {
 public:
  /// Height over width above which the camera is widened (just above 16/9).
  static constexpr float kTallestKept = 1.77778f;
  /// Orthographic size per unit of height over width.
  static constexpr float kSizePerRatio = 2.46f;

  void Awake() override;
};
