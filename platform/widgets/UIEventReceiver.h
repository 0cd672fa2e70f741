#pragma once
// The notifications the UI camera raises on the components of a touched
// object. A component takes part by also deriving from UIEventReceiver and
// overriding what it wants; every enabled receiver on the object is called.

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
};

}  // namespace engine::ui
