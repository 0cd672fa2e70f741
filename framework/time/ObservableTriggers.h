#pragma once
// Components that turn the widget toolkit's input notifications, and a text
// input's change and submit lists, into streams; and the extension calls that
// attach them on demand.
//
//   ReactiveExtensionsForWidgetKit::OnClickAsObservable(button).Subscribe(...);
//
// With the object's collider disabled (3D, else 2D; none counts as disabled)
// every notification but drag start, drag and drag end is dropped. Subjects
// are made on first request and completed when the component is destroyed.

#include <string>

#include "framework/time/Reactive.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIEventReceiver.h"

namespace engine::ui {
class UIInput;
}

namespace Korvi::Reactive {

class ObservableWidgetKitEventTrigger : public engine::Behaviour, public engine::ui::UIEventReceiver {
 public:
  static Unit DefaultUnit() { return Unit{}; }

  // Receivers, as the toolkit calls them.
  void OnSubmit();
  void OnClick() override;
  void OnDoubleClick() override;
  void OnHover(bool isOver) override;
  void OnPress(bool isPressed) override;
  void OnSelect(bool selected) override;
  void OnScroll(float delta) override;
  void OnDragStart() override;
  void OnDrag(engine::Vector2 delta) override;
  void OnDragOver();
  void OnDragOut();
  void OnDragEnd() override;
  void OnDrop(engine::GameObject* go) override;
  void OnKey(engine::KeyCode key) override;
  void OnTooltip(bool show);

  Observable<Unit> OnSubmitAsObservable() { return Get(onSubmit).AsObservable(); }
  Observable<Unit> OnClickAsObservable() { return Get(onClick).AsObservable(); }
  Observable<Unit> OnDoubleClickAsObservable() { return Get(onDoubleClick).AsObservable(); }
  Observable<bool> OnHoverAsObservable() { return Get(onHover).AsObservable(); }
  Observable<bool> OnPressAsObservable() { return Get(onPress).AsObservable(); }
  Observable<bool> OnSelectAsObservable() { return Get(onSelect).AsObservable(); }
  Observable<float> OnScrollAsObservable() { return Get(onScroll).AsObservable(); }
  Observable<Unit> OnDragStartAsObservable() { return Get(onDragStart).AsObservable(); }
  Observable<engine::Vector2> OnDragAsObservable() { return Get(onDrag).AsObservable(); }
  Observable<Unit> OnDragOverAsObservable() { return Get(onDragOver).AsObservable(); }
  Observable<Unit> OnDragOutAsObservable() { return Get(onDragOut).AsObservable(); }
  Observable<Unit> OnDragEndAsObservable() { return Get(onDragEnd).AsObservable(); }
  Observable<engine::Ref<engine::GameObject>> OnDropAsObservable() { return Get(onDrop).AsObservable(); }
  Observable<engine::KeyCode> OnKeyAsObservable() { return Get(onKey).AsObservable(); }
  Observable<bool> OnTooltipAsObservable() { return Get(onTooltip).AsObservable(); }

  bool isColliderEnabled() const;
  void OnDestroy() override;

 private:
  template <class T>
  static Subject<T>& Get(std::optional<Subject<T>>& s) {
    if (!s) s.emplace();
    return *s;
  }
  template <class T>
  static void Push(std::optional<Subject<T>>& s, const T& v) {
    if (s) s->OnNext(v);
  }
  template <class T>
  static void Complete(std::optional<Subject<T>>& s) {
    if (s) s->OnCompleted();
  }

  std::optional<Subject<Unit>> onSubmit, onClick, onDoubleClick;
  std::optional<Subject<bool>> onHover, onPress, onSelect;
  std::optional<Subject<float>> onScroll;
  std::optional<Subject<Unit>> onDragStart;
  std::optional<Subject<engine::Vector2>> onDrag;
  std::optional<Subject<Unit>> onDragOver, onDragOut, onDragEnd;
  std::optional<Subject<engine::Ref<engine::GameObject>>> onDrop;
  std::optional<Subject<engine::KeyCode>> onKey;
  std::optional<Subject<bool>> onTooltip;
};

class ObservableTextInputTrigger : public engine::Behaviour {
 public:
  /// Appends a callback to the input's change list on every call (two calls deliver each change twice).
  Observable<std::string> OnChangeAsObservable(engine::ui::UIInput* input);
  Observable<std::string> OnSubmitAsObservable(engine::ui::UIInput* input);
  void Change();
  void Submit();
  void OnDestroy() override;

 private:
  engine::Ref<engine::ui::UIInput> input;  // weak
  std::optional<Subject<std::string>> onChange, onSubmit;
};

class ReactiveExtensionsForWidgetKit {
 public:
  template <class T>
  static T* _GetOrAddComponent(engine::GameObject* go) {
    T* c = go->GetComponent<T>();
    return c ? c : go->AddComponent<T>();
  }

#define KORVI_TRIGGER_STREAM(Name, Type)                                     \
  static Observable<Type> Name(engine::GameObject* go) {                     \
    if (go == nullptr) return Observable<Type>::Empty();                     \
    return _GetOrAddComponent<ObservableWidgetKitEventTrigger>(go)->Name();  \
  }                                                                          \
  static Observable<Type> Name(engine::Component* c) {                       \
    return c == nullptr ? Observable<Type>::Empty() : Name(c->gameObject()); \
  }
  KORVI_TRIGGER_STREAM(OnSubmitAsObservable, Unit)
  KORVI_TRIGGER_STREAM(OnClickAsObservable, Unit)
  KORVI_TRIGGER_STREAM(OnDoubleClickAsObservable, Unit)
  KORVI_TRIGGER_STREAM(OnHoverAsObservable, bool)
  KORVI_TRIGGER_STREAM(OnPressAsObservable, bool)
  KORVI_TRIGGER_STREAM(OnSelectAsObservable, bool)
  KORVI_TRIGGER_STREAM(OnScrollAsObservable, float)
  KORVI_TRIGGER_STREAM(OnDragStartAsObservable, Unit)
  KORVI_TRIGGER_STREAM(OnDragAsObservable, engine::Vector2)
  KORVI_TRIGGER_STREAM(OnDragOverAsObservable, Unit)
  KORVI_TRIGGER_STREAM(OnDragOutAsObservable, Unit)
  KORVI_TRIGGER_STREAM(OnDragEndAsObservable, Unit)
  KORVI_TRIGGER_STREAM(OnDropAsObservable, engine::Ref<engine::GameObject>)
  KORVI_TRIGGER_STREAM(OnKeyAsObservable, engine::KeyCode)
  KORVI_TRIGGER_STREAM(OnTooltipAsObservable, bool)
#undef KORVI_TRIGGER_STREAM

  static Observable<std::string> OnChangeAsObservable(engine::ui::UIInput* input);
  static Observable<std::string> OnSubmitAsObservable(engine::ui::UIInput* input);
};

}  // namespace Korvi::Reactive
