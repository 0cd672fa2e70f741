/*
 * Times the player's idleness and searches for a solution side by side, then announces a hint when
 * both are ready. Play starts the first wait, OnFirstDelay starts the second wait and the search,
 * and OnHintTimeOver and OnSolutionFound each end in CheckHint, where the later of the two leads
 * to the dispatch. Reset drops all of that progress, so a restart goes through it before Play.
 */
#include "game/play/HintChecker.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/core/EventBus.h"
#include "framework/storage/Constants.h"
#include "game/play/GameControllerBase.h"
#include "game/play/TutorialBase.h"
#include "platform/engine/Ref.h"
#include "platform/input/TouchGestures.h"
#include "platform/widgets/EventDelegate.h"
#include "puzzle/board/Puzzle.h"
#include "shell/run/GlobalData.h"

using Korvi::EventBus;
using Korvi::GameEventType;
using Korvi::PopupType;

void HintChecker::Enter() {
  if (!touchUp_) {
    touchUp_ = engine::TouchGestures::Subscribe(engine::GestureType::TouchUp,
                                                engine::ui::WeakCall(this, &HintChecker::OnTouchUp));
  }
  gameEvents_ = EventBus::Subscribe<GameEventType>(this, &HintChecker::OnGameEvent_NoParam);
  gameEventsWithParam_ = EventBus::Subscribe<GameEventType>(this, &HintChecker::OnGameEvent);
}

void HintChecker::Exit() {
  touchUp_.End();
  gameEvents_.End();
  gameEventsWithParam_.End();
}

void HintChecker::TurnOn() {
  if (TutorialBase::IsTutorialStage()) return;
  on = true;
  Reset();
  Play();
}

void HintChecker::TurnOff() {
  on = false;
  HideHintMark();
  Reset();
}

void HintChecker::Reset() {
  StopCoroutine(delayTimer);
  StopCoroutine(hintFinder);
  delayTimer = {};
  hintFinder = {};
  // A solution belongs to the board it was searched on; kept past a move, it would be offered for
  // a position that is gone.
  solution.reset();
  hintTimeOver = false;
}

void HintChecker::Play() {
  delayTimer = StartCoroutine(DoAfterDelay(HINT_TIME_DELAY, engine::ui::WeakCall(this, &HintChecker::OnFirstDelay)));
}

engine::Routine HintChecker::DoAfterDelay(float delay, Action action) {
  co_await engine::WaitForSeconds{delay};
  action();
}

void HintChecker::OnFirstDelay() {
  // delayTimer now holds the second wait, so one Reset stops whichever wait is current. With the
  // usual 5 s in all, the search starts at 2 s and the hint is due at 5 s.
  delayTimer = StartCoroutine(DoAfterDelay(GetHintTime(), engine::ui::WeakCall(this, &HintChecker::OnHintTimeOver)));
  if (hintRemainCount >= 1) FindSolution(engine::ui::WeakCall(this, &HintChecker::OnSolutionFound));
}

void HintChecker::OnHintTimeOver() {
  hintTimeOver = true;
  CheckHint();
}

void HintChecker::OnSolutionFound(std::optional<BoardSolution> found) {
  solution = std::move(found);
  CheckHint();
}

void HintChecker::FindSolution(std::function<void(std::optional<BoardSolution>)> onEnd) {
  if (!GameControllerBase::GameBoard()) return;
  // The search gets blocks of its own: the current board shares its array
  // with the drag code, which changes it in place at every release.
  Board board(std::vector<Block>(GameControllerBase::GameBoard()->Blocks()));
  hintFinder = StartCoroutine(Puzzle::FindSolutionBFS_CRT(std::move(board), std::move(onEnd)));
}

void HintChecker::CheckHint() {
  // A search done at 3 s stops here and is shown at 5 s through OnHintTimeOver; one done at 7 s
  // finds the time already over and is shown at once. An empty result shows nothing and costs no
  // hint.
  if (!hintTimeOver) return;
  if (hintRemainCount <= 0) {
    EventBus::Dispatch(GameEventType::ShowHintButtonGuide);
  } else if (solution) {
    EventBus::Dispatch(GameEventType::ShowHint, BoxedBoardSolution::Box(*solution));
    --hintRemainCount;
  }
}

void HintChecker::HideHintMark() {
  EventBus::Dispatch(GameEventType::HideHint);
  EventBus::Dispatch(GameEventType::HideHintButtonGuide);
}

float HintChecker::GetHintTime() {
  // The conditional binds last, so 4 needs both the level and the range to match. Less the first 2
  // s this returns 2 or 3, and the max keeps a longer first delay from making the wait negative.
  const float total = GlobalData::CurLevelID == Korvi::Constants::LEVEL_ID_BEGIN && IsStageBetween(26, 50) ? 4 : 5;
  return std::max(0.0f, total - HINT_TIME_DELAY);
}

int HintChecker::GetHintRemainCount() {
  if (GlobalData::CurLevelID != Korvi::Constants::LEVEL_ID_BEGIN) return 3;
  if (IsStageBetween(13, 25)) return 5;
  if (IsStageBetween(26, 50)) return 4;
  return 3;
}

bool HintChecker::IsStageBetween(int min, int max) {
  return min <= GlobalData::CurPuzzleID && GlobalData::CurPuzzleID <= max;
}

bool HintChecker::IsRelevantPopup(PopupType type) { return type == PopupType::pause || type == PopupType::hint; }

void HintChecker::OnTouchUp() {
  if (!on) return;
  HideHintMark();
  Reset();
  Play();
}

void HintChecker::OnGameEvent_NoParam(GameEventType type) {
  if (type == GameEventType::CreatePuzzle) {
    // The allowance is refilled here and not in TurnOn, so closing a popup resumes the waits with
    // the hints that are left.
    hintRemainCount = GetHintRemainCount();
    TurnOn();
  } else if (type == GameEventType::ClearLevel || type == GameEventType::StartHintMode) {
    TurnOff();
  }
}

void HintChecker::OnGameEvent(GameEventType type, const Korvi::Value& param) {
  if (type != GameEventType::OpenPanel && type != GameEventType::ClosePanel) return;
  const auto* number = param.TryGet<int>();
  if (number == nullptr || !IsRelevantPopup(static_cast<PopupType>(*number))) return;
  if (type == GameEventType::OpenPanel)
    TurnOff();
  else
    TurnOn();
}
