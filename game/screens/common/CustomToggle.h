#pragma once
// An on/off switch drawn with two images, one shown per state.

#include <functional>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class CustomToggle : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> imgOn;   // weak
  engine::Ref<engine::GameObject> imgOff;  // weak
  std::function<void(bool on)> onClick;

  void Start() override { UpdateState(); }

  bool On() const { return _on; }
  /// Sets the state without reporting it through onClick.
  void SetOn(bool on);
  /// Shows the image of the current state.
  void UpdateState();
  /// Flips the state and reports the new one; bound to the toggle's button.
  void OnClick();

 private:
  bool _on = true;
};
