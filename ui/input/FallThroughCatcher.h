#pragma once
// FallThroughCatcher: receives every input notification that no widget takes
// (it makes its own object the UI camera's fall-through object when it first
// wakes) and raises each as a plain event. It adds press start and end, and
// tracks drags: the first drag notification of a gesture only marks the drag
// as running; later ones are passed on while one finger is down and measured
// as a pinch (current distance of fingers 0 and 1 over their distance when
// the pinch started) while two are. A pinch that starts with both fingers on
// one point reports 1 rather than dividing by zero.
//
// A scene-object singleton that survives scene loads. Raising an event
// without subscribers does nothing.

#include <string>

#include "framework/core/Event.h"
#include "framework/core/Singleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/widgets/UIEventReceiver.h"

namespace Korvi {

class FallThroughCatcher : public SingletonMB<FallThroughCatcher>, public engine::ui::UIEventReceiver {
 public:
  Event<bool> onPress;
  Event<> onPressStart;
  Event<> onPressEnd;
  Event<bool> onSelect;
  Event<> onClick;
  Event<> onDoubleClick;
  Event<> onDragStart;
  Event<> onDragEnd;
  Event<engine::Vector2> onDrag;
  Event<engine::GameObject*> onDragOver;
  Event<engine::GameObject*> onDragOut;
  Event<engine::GameObject*> onDrop;
  Event<float> onPinch;
  Event<> onPinchStart;
  Event<> onPinchEnd;
  Event<bool> onHover;
  Event<float> onScroll;
  Event<engine::KeyCode> onKey;
  Event<std::string> onInput;
  Event<> onSubmit;
  Event<bool> onTooltip;

  bool isRunningPinch = false;
  bool isRunningDrag = false;
  bool isPressing = false;
  float initialDistanceOfPinch = 0;

  void Awake() override;

  void OnPress(bool pressed) override;
  void OnSelect(bool selected) override { onSelect.Raise(selected); }
  void OnClick() override { onClick.Raise(); }
  void OnDoubleClick() override { onDoubleClick.Raise(); }
  void OnDragStart() override { onDragStart.Raise(); }
  void OnDrag(engine::Vector2 delta) override;
  void OnDragEnd() override;
  void OnDragOver(engine::GameObject* dragged) override { onDragOver.Raise(dragged); }
  void OnDragOut(engine::GameObject* dragged) override { onDragOut.Raise(dragged); }
  void OnDrop(engine::GameObject* dropped) override { onDrop.Raise(dropped); }
  void OnHover(bool over) override { onHover.Raise(over); }
  void OnScroll(float delta) override { onScroll.Raise(delta); }
  void OnKey(engine::KeyCode key) override { onKey.Raise(key); }
  void OnInput(const std::string& text) override { onInput.Raise(text); }
  void OnSubmit() override { onSubmit.Raise(); }
  void OnTooltip(bool show) override { onTooltip.Raise(show); }

 private:
  void PinchStep();
};

}  // namespace Korvi
