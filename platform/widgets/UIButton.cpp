/*
 * Keeps a button's look in step with the finger and with its enabled switch. Press, hover and
 * enable changes end in SetState, which records the state and has ApplyLook swap the sprite at
 * once and either set the colour or begin a fade that Update carries on. The hovered_ and held_
 * flags remember the finger between events, so a release knows which look to return to. Awake has
 * to read the default colour before a look is applied, so OnEnable and SetIsEnabled call it first.
 */
#include "platform/widgets/UIButton.h"

#include "platform/engine/Time.h"
#include "platform/widgets/UISprite.h"

namespace engine::ui {

UIButton* UIButton::current = nullptr;

GameObject* UIButton::target() const { return tweenTarget ? tweenTarget.get() : gameObject(); }

void UIButton::Awake() {
  // A second run could take a hover or pressed tint for the default colour.
  if (initialised_) return;
  initialised_ = true;
  if (auto* w = target()->GetComponent<UIWidget>()) defaultColor_ = w->color;
  if (auto* s = target()->GetComponent<UISprite>(); s && normalSprite.empty()) normalSprite = s->spriteName();
  // Set on the button's own widget, not the target's: this is the object that is touched.
  if (auto* w = GetComponent<UIWidget>()) w->raycastTarget = isEnabled_;
}

void UIButton::OnEnable() {
  Awake();
  SetState(isEnabled() ? ButtonState::Normal : ButtonState::Disabled, true);
}

void UIButton::OnDisable() {
  ReleaseTouch();
  // Before waking, defaultColor_ is still white and would overwrite the widget's real colour.
  if (initialised_) SetState(ButtonState::Normal, true);
}

void UIButton::SetDefaultColor(Color c) {
  defaultColor_ = c;
  ApplyLook(true);
}

void UIButton::SetIsEnabled(bool on) {
  Awake();
  isEnabled_ = on;
  if (auto* w = GetComponent<UIWidget>()) w->raycastTarget = on;
  if (!on) held_ = false;
  SetState(on ? (hovered_ ? ButtonState::Hover : ButtonState::Normal) : ButtonState::Disabled, false);
}

void UIButton::SetState(ButtonState s, bool immediate) {
  state_ = s;
  ApplyLook(immediate);
}

void UIButton::ApplyLook(bool immediate) {
  Color c = state_ == ButtonState::Hover      ? hover
            : state_ == ButtonState::Pressed  ? pressed
            : state_ == ButtonState::Disabled ? disabledColor
                                              : defaultColor_;
  const std::string& sprite = state_ == ButtonState::Hover      ? hoverSprite
                              : state_ == ButtonState::Pressed  ? pressedSprite
                              : state_ == ButtonState::Disabled ? disabledSprite
                                                                : normalSprite;
  if (auto* s = target()->GetComponent<UISprite>()) s->SetSpriteName(sprite.empty() ? normalSprite : sprite);
  auto* w = target()->GetComponent<UIWidget>();
  if (!w) return;
  if (immediate || duration <= 0) {
    w->color = c;
    fading_ = false;
  } else {
    // Starts from the colour on screen, so a fade cut short by another runs on without a jump.
    from_ = w->color;
    to_ = c;
    elapsed_ = 0;
    fading_ = true;
  }
}

void UIButton::Update() {
  if (!fading_) return;
  auto* w = target()->GetComponent<UIWidget>();
  if (!w) {
    fading_ = false;
    return;
  }
  // Unscaled time lets the fade run while game time is stopped.
  elapsed_ += Time::unscaledDeltaTime();
  float t = duration > 0 ? elapsed_ / duration : 1;
  w->color = Color::Lerp(from_, to_, t);
  if (t >= 1) fading_ = false;
}

void UIButton::OnPress(bool isPressed) {
  if (!isEnabled()) return;
  held_ = isPressed;
  SetState(isPressed ? ButtonState::Pressed : (hovered_ ? ButtonState::Hover : ButtonState::Normal), false);
}

void UIButton::OnHover(bool isOver) {
  if (!isEnabled()) return;
  hovered_ = isOver;
  // While held, the hover is only recorded; the release in OnPress then picks the hover or normal
  // look from it.
  if (!held_) SetState(isOver ? ButtonState::Hover : ButtonState::Normal, false);
}

void UIButton::OnDragEnd() {
  if (isEnabled() && !held_) SetState(ButtonState::Normal, false);
}

void UIButton::OnClick() {
  if (!isEnabled()) return;
  UIButton* previous = current;
  current = this;
  EventDelegate::Execute(onClick);
  current = previous;
}

}  // namespace engine::ui
