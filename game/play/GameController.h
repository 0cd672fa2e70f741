#pragma once
// GameController: the stage controller the game view holds. It keeps the
// base's defaults; Create builds it with the game view's HUD and board.

#include "game/play/GameControllerBase.h"

namespace engine {
class GameObject;
}

class GameController : public GameControllerBase {
 public:
  GameController() {
    boxSize = 77;
    LeftTopPos = {-2.35f, 2.05f};
    dragFactor = 0.1f;
    curBgID = -1;
    curStageID = 1;
  }

  /// The controller on a new object under `view`, its widgets under `uiRoot`
  /// (720 x 1280, the top bar, the move counter over the board, the buttons
  /// below it) and its world objects (background parent, board overlay, hint
  /// arrow) at the top level.
  static GameController* Create(engine::GameObject* view, engine::GameObject* uiRoot);
};
