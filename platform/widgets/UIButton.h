#pragma once
// UIButton: a pressable widget with four looks (normal, hover, pressed,
// disabled), each a colour of the target widget and optionally a sprite of its
// UISprite, and a click list. `isEnabled` is the button's own switch, apart
// from the object's active flag: a disabled button shows its disabled look and
// takes no touches (they pass to whatever lies below).

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIEventReceiver.h"

namespace engine::ui {

enum class ButtonState { Normal, Hover, Pressed, Disabled };

class UIButton : public Behaviour, public UIEventReceiver {
 public:
  /// The object whose widget changes colour and sprite; this object when null. Weak.
  Ref<GameObject> tweenTarget;
  Color hover = Color(225 / 255.0f, 200 / 255.0f, 150 / 255.0f, 1);
  Color pressed = Color(183 / 255.0f, 163 / 255.0f, 123 / 255.0f, 1);
  Color disabledColor = Color(0.5f, 0.5f, 0.5f, 1);
  /// Seconds a colour change takes (0: at once).
  float duration = 0.2f;
  /// Sprites per look; empty keeps the normal sprite.
  std::string normalSprite, hoverSprite, pressedSprite, disabledSprite;
  EventDelegateList onClick;

  /// The button whose click list runs now, or null.
  static UIButton* current;

  bool isEnabled() const { return isEnabled_ && enabled(); }
  void SetIsEnabled(bool on);
  ButtonState state() const { return state_; }
  /// Changes the look; subclasses that show states their own way override it and call this one.
  virtual void SetState(ButtonState s, bool immediate);
  /// The colour of the normal look (read from the target widget when the button wakes).
  Color defaultColor() const { return defaultColor_; }
  void SetDefaultColor(Color c);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnPress(bool isPressed) override;
  void OnHover(bool isOver) override;
  void OnClick() override;
  void OnDragEnd() override;

 protected:
  /// Has the button woken (read its default look)?
  bool initialised() const { return initialised_; }
  /// Forgets a finger held on or hovering over the button.
  void ReleaseTouch() { held_ = hovered_ = false; }
  GameObject* target() const;

 private:
  void ApplyLook(bool immediate);
  bool isEnabled_ = true;
  bool hovered_ = false, held_ = false;
  ButtonState state_ = ButtonState::Normal;
  Color defaultColor_ = Color::white();
  Color from_, to_;
  float elapsed_ = 0;
  bool fading_ = false;
  bool initialised_ = false;
};

}  // namespace engine::ui
