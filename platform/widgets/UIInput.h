#pragma once
// UIInput: a text field. Touching it selects it; while selected it takes the
// typed text (Backspace removes the last character, Return submits, Escape
// deselects). The label shows the value, or the default text when empty.
// onChange runs after every change of the value, onSubmit on Return.

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIEventReceiver.h"
#include "platform/widgets/UILabel.h"

namespace engine::ui {

class UIInput : public Behaviour, public UIEventReceiver {
 public:
  Ref<UILabel> label;  // weak
  /// 0: no limit. Counted in characters (code points).
  int characterLimit = 0;
  EventDelegateList onChange, onSubmit;

  static UIInput* current;

  const std::string& value() const { return value_; }
  void SetValue(const std::string& v);
  const std::string& defaultText() const { return defaultText_; }
  void SetDefaultText(const std::string& t);
  bool isSelected() const { return selected_; }
  void SetSelected(bool on);
  void Submit();

  void Awake() override;
  void Start() override { UpdateLabel(); }
  void Update() override;
  void OnSelect(bool selected) override { SetSelected(selected); }
  void OnKey(KeyCode key) override;

 private:
  void UpdateLabel();
  void Changed();
  std::string value_, defaultText_;
  bool selected_ = false;
};

}  // namespace engine::ui
