#pragma once
// The tutorial overlays of the game view. The first three stages of the first
// level teach the game: stage 2 shows the hint tutorial, stage 3 the coin
// tutorial. Each overlay is shown once per install: showing it sets its
// user-storage flag at once, so a stage left with the overlay still open does
// not show it again.
//
// While an overlay is up (Tutorial_Start to Tutorial_End) the game view keeps
// the blocks untouchable; the player goes on by closing it.

#include "foundation/data/Value.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Subscription.h"
#include "shell/core/GameEventType.h"

namespace engine::ui {
class UIButton;
}

class TutorialBase : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::UIButton> btnClose;  // weak

  /// Hidden; the close button closes; listens on the event bus for the rest of the run.
  virtual void Init();
  /// Records that the overlay was shown.
  virtual void CheckTutorialPlaying() = 0;
  /// Places the overlay; the base leaves it where it is.
  virtual void SetPosition() {}
  /// The base ignores every event.
  virtual void OnGameEvent_NoParam(Korvi::GameEventType) {}

  /// Tutorial_Start, the overlay up and placed, its flag set.
  void Show();
  void Hide();
  /// Hidden, then Tutorial_End.
  void OnClick_Close();

  /// The first three stages of the first level.
  static bool IsTutorialStage();

 private:
  engine::Subscription gameEvents_;
};
