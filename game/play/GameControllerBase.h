#pragma once
// The game view's stage controller. Only what the game manager, the views and
// the back key call is declared here, doing nothing; the stage set-up, moves
// and clear fill it in.

#include <optional>

#include "platform/engine/Behaviour.h"
#include "puzzle/board/Board.h"

class GameControllerBase : public engine::Behaviour {
 public:
  /// The board being played, shared with the puzzle core; none outside a stage.
  static inline std::optional<Board> GameBoard;
  /// The current board for Board::SetCurrentBoardSource, or null.
  static Board* CurrentBoard() { return GameBoard ? &*GameBoard : nullptr; }

  virtual void Init() {}
  virtual void Enter() {}
  virtual void Exit() {}
  /// The back key in the game view with the screen free.
  virtual void OpenPausePanel() {}
  /// Takes the hint arrow off the player block before it is re-created.
  virtual void DetachHintArrow() {}
};
