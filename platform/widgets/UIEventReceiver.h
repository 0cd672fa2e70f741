#pragma once
// The notifications the UI camera raises on the components of a touched
// object. A component takes part by also deriving from UIEventReceiver and
// overriding what it wants; every enabled receiver on the object is called.

#include <string>

#include "platform/engine/Math.h"
#include "platform/input/Input.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class UIEventReceiver {
 public:
  virtual ~UIEventReceiver() = default;
  virtual void OnPress(bool pressed) {}
  virtual void OnClick() {}
  virtual void OnDoubleClick() {}
  virtual void OnHover(bool over) {}
  virtual void OnSelect(bool selected) {}
  virtual void OnDragStart() {}
  virtual void OnDrag(Vector2 delta) {}
  virtual void OnDragEnd() {}
  virtual void OnDrop(GameObject* dragged) {}
  virtual void OnScroll(float delta) {}
  virtual void OnKey(KeyCode key) {}
  /// Text typed this frame, to the selected object (else the fall-through object).
  virtual void OnInput(const std::string& text) {}
  /// Return was pressed, to the same object as the text.
  virtual void OnSubmit() {}
  /// The pointer has rested on the object for the tooltip delay (true), or left it or pressed (false).
  virtual void OnTooltip(bool show) {}
  /// Another object dragged onto or off this one.
  virtual void OnDragOver(GameObject* dragged) {}
  virtual void OnDragOut(GameObject* dragged) {}
};

}  // namespace engine::ui
