#pragma once
// SceneBase: the base of the lobby's four views. A view is a behaviour on its
// own object; its widgets hang under `uiRoot`, kept apart from that object and
// shown and hidden with it. The scene changer runs Init once, then any number
// of Show + Enter ... Exit + Hide; the view's event handlers are subscribed only
// between Enter and Exit. Every override of Init, Enter and Exit calls the base
// first.

#include <functional>

#include "foundation/data/Value.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Task.h"
#include "shell/core/GameEventType.h"
#include "shell/core/SceneType.h"

namespace engine::ui {
class UIButton;
}

class SceneBase : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> uiRoot;  // weak

  virtual Korvi::SceneType GetSceneType() { return Korvi::SceneType::none; }
  /// Hides uiRoot and has the ads preload.
  virtual void Init();
  /// Leaves screen dimming to the system and subscribes both event handlers.
  virtual void Enter();
  /// Unsubscribes both event handlers.
  virtual void Exit();
  /// Activates the view's object and uiRoot.
  virtual void Show();
  /// Deactivates both.
  virtual void Hide();
  virtual void OnGameEvent(Korvi::GameEventType /*type*/, const Korvi::Value& /*param*/) {}
  virtual void OnGameEvent_NoParam(Korvi::GameEventType /*type*/) {}

  /// Waits `frame` end-of-frame points (none for 0 or less), then runs `next`.
  engine::Task<> DelayCallAsync(std::function<void()> next, int frame);

 protected:
  /// The coin shop, kept open after a purchase (the shop buttons of the views).
  static void OpenCoinShop();
  /// The options popup without its sign-in controls (the option buttons of the views).
  static void OpenOptionsWithoutLogin();

 private:
  engine::Subscription gameEvents_, gameEventsWithParam_;  // between Enter and Exit
};
