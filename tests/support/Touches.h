#pragma once
// A player's fingers and back key for tests that drive the program's own
// screens: a tap on a widget through the UI camera, a tap at a screen point
// and the back key (Escape), each press and release a frame apart.

#include "platform/engine/DesignSize.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace touches {

/// The screen point (design pixels from the bottom left) of `widget`'s centre
/// under the lobby's "UI Root".
inline engine::Vector2 ScreenOf(const engine::Component* widget) {
  engine::GameObject* uiRoot = engine::GameObject::Find("UI Root");
  engine::Transform* root = uiRoot ? uiRoot->transform() : nullptr;
  const engine::Vector3 world = widget->transform()->position();
  const engine::Vector3 local = root ? root->InverseTransformPoint(world) : world;
  return {engine::kDesignWidth / 2.0f + local.x, engine::kDesignHeight / 2.0f + local.y};
}

/// A finger down and up at a screen point.
inline void TapAt(EngineTest& test, engine::Vector2 at) {
  engine::Input::InjectPointerDown(at);
  test.StepFrames(1);
  engine::Input::InjectPointerUp(at);
  test.StepFrames(1);
}

/// The back key, down and up.
inline void PressBack(EngineTest& test) {
  engine::Input::InjectKey(engine::KeyCode::Escape, true);
  test.StepFrames(1);
  engine::Input::InjectKey(engine::KeyCode::Escape, false);
  test.StepFrames(1);
}

}  // namespace touches
