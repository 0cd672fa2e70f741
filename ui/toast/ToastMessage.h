#pragma once
// Toasts: short messages shown above every panel, newest at the top.
//
// ToastMessage, the plain toast, never ends by itself: it stays until it is
// stopped or its scene goes. A message that starts with "@" is a display text
// key, resolved through Localization2::Get.
//
// ToastMessageAnim plays its animation once from `pos` and ends when the
// animation's length has passed (scaled time), running the end handler it was
// shown with. Stopping it drops the handler, stops the animation where it is
// and cancels the pending end.

#include <functional>
#include <string>

#include "framework/time/TaskManager.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/UILabel.h"
#include "ui/anim/AnimationEndListener.h"

namespace Korvi {

class ToastMessage : public engine::Behaviour {
 public:
  using EndedHandler = std::function<void()>;

  engine::Ref<engine::ui::UILabel> lblMessage;  // weak
  /// How far older toasts move down when this one is shown.
  float _height = 100;
  int id = 0;
  bool isEnded = false;
  EndedHandler onEnded;

  float height() const { return _height; }

  virtual void SetMessage(const std::string& message, int id);
  virtual void Show(EndedHandler onEnded);
  virtual void Stop();
};

class ToastMessageAnim : public ToastMessage {
 public:
  engine::Ref<AnimationEndListener> anim;  // weak
  /// The local position it is shown at.
  engine::Vector3 pos;
  Task delayCall;

  void Show(EndedHandler onEnded) override;
  void Stop() override;
};

}  // namespace Korvi
