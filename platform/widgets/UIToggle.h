#pragma once
// UIToggle: a checkbox or, with a group number, one option of a radio group
// (turning one on turns the others of the group off). Its active widget is
// shown while it is on. The change list runs on every change of the value,
// with `current` set to the toggle.

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIEventReceiver.h"
#include "platform/widgets/UIWidget.h"

namespace engine::ui {

class UIToggle : public Behaviour, public UIEventReceiver {
 public:
  int group = 0;
  bool startsActive = false;
  /// In a group, may the last option on be turned off?
  bool optionCanBeNone = false;
  Ref<UIWidget> activeSprite;  // weak
  EventDelegateList onChange;

  static UIToggle* current;
  /// The option of a group that is on, or null.
  static UIToggle* GetActiveToggle(int group);

  bool value() const { return value_; }
  /// Sets the value; `notify` false changes it without running the change list.
  void Set(bool state, bool notify = true);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnClick() override;

 private:
  void Apply(bool state, bool notify);
  bool value_ = false;
  bool initialised_ = false;
};

}  // namespace engine::ui
