#include "framework/time/ObservableTriggers.h"

#include "platform/anim/Collider.h"
#include "platform/anim/Collider2D.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIInput.h"

namespace Korvi::Reactive {

bool ObservableWidgetKitEventTrigger::isColliderEnabled() const {
  if (auto* c = GetComponent<engine::Collider>()) return c->enabled();
  if (auto* c2 = GetComponent<engine::Collider2D>()) return c2->enabled();
  return false;
}

void ObservableWidgetKitEventTrigger::OnSubmit() {
  if (isColliderEnabled()) Push(onSubmit, Unit{});
}
void ObservableWidgetKitEventTrigger::OnClick() {
  if (isColliderEnabled()) Push(onClick, Unit{});
}
void ObservableWidgetKitEventTrigger::OnDoubleClick() {
  if (isColliderEnabled()) Push(onDoubleClick, Unit{});
}
void ObservableWidgetKitEventTrigger::OnHover(bool isOver) {
  if (isColliderEnabled()) Push(onHover, isOver);
}
void ObservableWidgetKitEventTrigger::OnPress(bool isPressed) {
  if (isColliderEnabled()) Push(onPress, isPressed);
}
void ObservableWidgetKitEventTrigger::OnSelect(bool selected) {
  if (isColliderEnabled()) Push(onSelect, selected);
}
void ObservableWidgetKitEventTrigger::OnScroll(float delta) {
  if (isColliderEnabled()) Push(onScroll, delta);
}
void ObservableWidgetKitEventTrigger::OnDragStart() { Push(onDragStart, Unit{}); }
void ObservableWidgetKitEventTrigger::OnDrag(engine::Vector2 delta) { Push(onDrag, delta); }
void ObservableWidgetKitEventTrigger::OnDragOver() {
  if (isColliderEnabled()) Push(onDragOver, Unit{});
}
void ObservableWidgetKitEventTrigger::OnDragOut() {
  if (isColliderEnabled()) Push(onDragOut, Unit{});
}
void ObservableWidgetKitEventTrigger::OnDragEnd() { Push(onDragEnd, Unit{}); }
void ObservableWidgetKitEventTrigger::OnDrop(engine::GameObject* go) {
  if (isColliderEnabled()) Push(onDrop, engine::Ref<engine::GameObject>(go));
}
void ObservableWidgetKitEventTrigger::OnKey(engine::KeyCode key) {
  if (isColliderEnabled()) Push(onKey, key);
}
void ObservableWidgetKitEventTrigger::OnTooltip(bool show) {
  if (isColliderEnabled()) Push(onTooltip, show);
}

void ObservableWidgetKitEventTrigger::OnDestroy() {
  Complete(onSubmit);
  Complete(onClick);
  Complete(onDoubleClick);
  Complete(onHover);
  Complete(onPress);
  Complete(onSelect);
  Complete(onScroll);
  Complete(onDragStart);
  Complete(onDrag);
  Complete(onDragOver);
  Complete(onDragOut);
  Complete(onDragEnd);
  Complete(onDrop);
  Complete(onKey);
  Complete(onTooltip);
}

Observable<std::string> ObservableTextInputTrigger::OnChangeAsObservable(engine::ui::UIInput* in) {
  input = in;
  if (!input) return Observable<std::string>::Empty();
  engine::ui::EventDelegate::Add(input->onChange, engine::ui::WeakCall(this, &ObservableTextInputTrigger::Change));
  if (!onChange) onChange.emplace();
  return onChange->AsObservable();
}

Observable<std::string> ObservableTextInputTrigger::OnSubmitAsObservable(engine::ui::UIInput* in) {
  input = in;
  if (!input) return Observable<std::string>::Empty();
  engine::ui::EventDelegate::Add(input->onSubmit, engine::ui::WeakCall(this, &ObservableTextInputTrigger::Submit));
  if (!onSubmit) onSubmit.emplace();
  return onSubmit->AsObservable();
}

void ObservableTextInputTrigger::Change() {
  if (onChange && input) onChange->OnNext(input->value());
}

void ObservableTextInputTrigger::Submit() {
  if (onSubmit && input) onSubmit->OnNext(input->value());
}

void ObservableTextInputTrigger::OnDestroy() {
  if (onChange) onChange->OnCompleted();
  if (onSubmit) onSubmit->OnCompleted();
}

Observable<std::string> ReactiveExtensionsForWidgetKit::OnChangeAsObservable(engine::ui::UIInput* input) {
  if (input == nullptr) return Observable<std::string>::Empty();
  return _GetOrAddComponent<ObservableTextInputTrigger>(input->gameObject())->OnChangeAsObservable(input);
}

Observable<std::string> ReactiveExtensionsForWidgetKit::OnSubmitAsObservable(engine::ui::UIInput* input) {
  if (input == nullptr) return Observable<std::string>::Empty();
  return _GetOrAddComponent<ObservableTextInputTrigger>(input->gameObject())->OnSubmitAsObservable(input);
}

}  // namespace Korvi::Reactive
