#pragma once
// UIProgressBar: a value from 0 to 1 shown by a foreground widget (a filled
// sprite's fill amount, or else the widget's width or height against the
// background) and an optional thumb. UISlider adds dragging on its
// background; UIScrollBar shows a bar of `barSize` moving along the track.

#include "platform/engine/Behaviour.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIEventReceiver.h"
#include "platform/widgets/UIWidget.h"

namespace engine::ui {

class UIProgressBar : public Behaviour {
 public:
  enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<UIWidget> foregroundWidget;  // weak
  Ref<UIWidget> backgroundWidget;  // weak
  Ref<Transform> thumb;            // weak
  FillDirection fillDirection = FillDirection::LeftToRight;
  /// 0 or 1: continuous; n > 1: the value snaps to n evenly spaced steps.
  int numberOfSteps = 0;
  EventDelegateList onChange;

  static UIProgressBar* current;

  float value() const { return value_; }
  /// Clamps to [0, 1] (and to the steps); the change list runs when the value changes.
  void SetValue(float v);
  /// Redraws the foreground and thumb for the current value.
  virtual void ForceUpdate();
  bool isHorizontal() const {
    return fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
  }
  bool isInverted() const {
    return fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
  }

  void Start() override { ForceUpdate(); }

 protected:
  /// Value under a screen point, along the background (for dragging).
  float ScreenToValue(Vector2 screen) const;
  float value_ = 1;
  int fullSize_ = -1;  // foreground length at full value, captured on first use
};

class UISlider : public UIProgressBar, public UIEventReceiver {
 public:
  void Awake() override;
  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;
};

class UIScrollBar : public UIProgressBar, public UIEventReceiver {
 public:
  /// Share of the track the bar covers (view / content).
  float barSize() const { return barSize_; }
  void SetBarSize(float s);
  void ForceUpdate() override;
  void Awake() override;
  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;

 private:
  float barSize_ = 1;
};

}  // namespace engine::ui
