#pragma once
// UIEventListener: plain callbacks for the notifications of one object, for
// code that wires handlers without writing a component. Get() adds one (and
// makes the object's widget take touches) when the object has none.

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIEventReceiver.h"

namespace engine::ui {

class UIEventListener : public Behaviour, public UIEventReceiver {
 public:
  using VoidDelegate = std::function<void(GameObject*)>;
  using BoolDelegate = std::function<void(GameObject*, bool)>;
  VoidDelegate onClick, onDoubleClick, onDragStart, onDragEnd;
  BoolDelegate onPress, onHover, onSelect;
  std::function<void(GameObject*, float)> onScroll;
  std::function<void(GameObject*, Vector2)> onDrag;
  std::function<void(GameObject*, GameObject*)> onDrop;
  std::function<void(GameObject*, KeyCode)> onKey;

  static UIEventListener* Get(GameObject* go);

  void OnClick() override {
    if (onClick) onClick(gameObject());
  }
  void OnDoubleClick() override {
    if (onDoubleClick) onDoubleClick(gameObject());
  }
  void OnPress(bool p) override {
    if (onPress) onPress(gameObject(), p);
  }
  void OnHover(bool h) override {
    if (onHover) onHover(gameObject(), h);
  }
  void OnSelect(bool s) override {
    if (onSelect) onSelect(gameObject(), s);
  }
  void OnDragStart() override {
    if (onDragStart) onDragStart(gameObject());
  }
  void OnDrag(Vector2 d) override {
    if (onDrag) onDrag(gameObject(), d);
  }
  void OnDragEnd() override {
    if (onDragEnd) onDragEnd(gameObject());
  }
  void OnDrop(GameObject* g) override {
    if (onDrop) onDrop(gameObject(), g);
  }
  void OnScroll(float d) override {
    if (onScroll) onScroll(gameObject(), d);
  }
  void OnKey(KeyCode k) override {
    if (onKey) onKey(gameObject(), k);
  }
};

}  // namespace engine::ui
