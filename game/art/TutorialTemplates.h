#pragma once
// The tutorial overlays of the game view, built in code on the widget layer:
// a dim backdrop that swallows touches, a message box with its close button
// (`btnClose`) and a pointer. The hint tutorial points at the hint button's
// corner of the screen; the coin tutorial's overlay is placed over the coin
// it shows, with the pointer's tip on it and the message above.

namespace engine {
class Transform;
}
class TutorialCoin;
class TutorialHint;

class TutorialTemplates {
 public:
  static TutorialHint* CreateTutorialHint(engine::Transform* parent);
  static TutorialCoin* CreateTutorialCoin(engine::Transform* parent);
};
