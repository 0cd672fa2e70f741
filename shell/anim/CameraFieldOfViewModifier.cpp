/*
 * Sets the camera's orthographic size once, in Awake, from height over width: 2400 by 1080 gives
 * 2.222, times 2.46 is about 5.47.
 */
#include "shell/anim/CameraFieldOfViewModifier.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"

void CameraFieldOfViewModifier::Awake() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera || engine::Screen::width() <= 0) return;
  const float r = static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
  if (r > kTallestKept) camera->orthographicSize = r * kSizePerRatio;
}
