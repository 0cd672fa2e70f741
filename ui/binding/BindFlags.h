#pragma once
// The flag binders: a bound flag (inverted when `reversed`) switches a scene
// object, a button, a toggle or a screen-edge span's banner.

#include "framework/core/DataSetter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIToggle.h"
#include "ui/widgets/UISpan.h"

namespace Korvi {

/// Shared by the flag binders: the effective flag and the guarded update with its log line.
class BindFlag : public DataSetter<bool> {
 public:
  bool reversed = false;

 protected:
  /// Applies the effective flag under the guard; `className` names the binder in its log line.
  void ApplyGuarded(bool value, const char* className, const std::function<void(bool effective)>& apply);
};

class BindSceneObjectToggle : public BindFlag {
 public:
  engine::Ref<engine::GameObject> go;  // weak

 protected:
  /// Sets the object's own active flag to the effective flag, only when it differs.
  void OnValueChanged(bool value) override;
};

class BindUIButton : public BindFlag {
 public:
  enum class ControlType { toggleActive = 0, toggleEnable = 1 };
  engine::Ref<engine::ui::UIButton> uiButton;  // weak
  ControlType controlType = ControlType::toggleEnable;

 protected:
  void OnValueChanged(bool value) override;
};

class BindUISpan : public BindFlag {
 public:
  engine::Ref<UISpan> uiSpan;  // weak

 protected:
  /// Applies the span with the effective flag as the banner-shown flag.
  void OnValueChanged(bool value) override;
};

class BindUIToggle : public BindFlag {
 public:
  engine::Ref<engine::ui::UIToggle> uiToggle;  // weak

 protected:
  void OnValueChanged(bool value) override;
};

}  // namespace Korvi
