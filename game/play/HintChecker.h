#pragma once
// HintChecker: offers a hint by itself when the player stays idle on a
// puzzle. After every finger release it waits HINT_TIME_DELAY, then the rest
// of the idle time (GetHintTime) while the background solver works on the
// current board; once both are done it dispatches ShowHint with the solution,
// a limited number of times per puzzle, and then ShowHintButtonGuide instead.
// Any release hides what it showed and starts the wait again. The game
// controller answers the four events; ShowHint carries a BoxedBoardSolution.
//
// Nothing happens until Enter, which subscribes it; the game never calls it,
// so automatic hints stay off in the game's own flows.

#include <optional>
#include <string>

#include "foundation/data/Value.h"
#include "game/play/BoxedBoardSolution.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Subscription.h"
#include "puzzle/board/BoardSolution.h"
#include "shell/core/GameEventType.h"
#include "shell/core/PopupType.h"

class HintChecker : public engine::Behaviour {
 public:
  using Action = std::function<void()>;

  /// The first wait after a release, in seconds of game time.
  static constexpr float HINT_TIME_DELAY = 2;
  /// Not read: the allowances of GetHintRemainCount are fixed values.
  static constexpr int HINT_MAX_COUNT = 3;

  bool on = false;
  bool hintTimeOver = false;
  int hintRemainCount = 0;
  engine::Coroutine delayTimer;
  engine::Coroutine hintFinder;
  std::optional<BoardSolution> solution;

  /// Subscribes to every finger release and to the event bus.
  void Enter();
  /// Removes the three subscriptions.
  void Exit();
  /// Nothing on a tutorial stage; otherwise on, with a fresh idle sequence.
  void TurnOn();
  void TurnOff();
  /// Stops the waits and the search and forgets their result.
  void Reset();
  /// Starts the idle sequence.
  void Play();
  /// Waits `delay` seconds of game time, then runs `action` once.
  engine::Routine DoAfterDelay(float delay, Action action);
  /// The background search on a copy of the current board; `onEnd` gets its result.
  void FindSolution(std::function<void(std::optional<BoardSolution>)> onEnd);
  /// Once the idle time is over: the guide when no hint is left, else the hint when a solution is known.
  void CheckHint();
  void HideHintMark();

  /// The idle time after the first wait: 4 s in all on level 1's puzzles 26 to 50, 5 s elsewhere.
  static float GetHintTime();
  /// Hints per puzzle: on level 1, 5 for puzzles 13 to 25, 4 for 26 to 50, else 3; 3 on other levels.
  static int GetHintRemainCount();
  static bool IsStageBetween(int min, int max);
  /// The pause and hint popups stop the checker while they are open.
  static bool IsRelevantPopup(Korvi::PopupType type);
  bool CanShowHint() const { return hintRemainCount > 0; }

  void OnTouchUp();
  void OnGameEvent_NoParam(Korvi::GameEventType type);
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param);

 private:
  void OnFirstDelay();
  void OnHintTimeOver();
  void OnSolutionFound(std::optional<BoardSolution> found);
  // The three subscriptions between Enter and Exit; they end with the checker.
  engine::Subscription touchUp_, gameEvents_, gameEventsWithParam_;
};
