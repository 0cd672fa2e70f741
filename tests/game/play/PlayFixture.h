#pragma once
// PlayTest: the program's own lobby, headless on the fake clock, with the data
// tables loaded, and a stage entered in the game view; fingers are injected
// at the screen points of the board's cells through the main camera.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "framework/core/EventBus.h"
#include "game/manager/GameManager.h"
#include "game/play/BlockMovement.h"
#include "game/play/GameControllerBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Subscription.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/widgets/UIToolkit.h"
#include "puzzle/board/Puzzle.h"
#include "shell/run/GlobalData.h"
#include "tests/support/EngineFixture.h"

namespace playtest {

/// Counts the events of a stage (the bus hands every event, with a parameter or
/// not, to the handlers without one).
struct EventCounter {
  std::vector<Korvi::GameEventType> seen;
  std::function<void(Korvi::GameEventType)> onEvent;
  void OnNoParam(Korvi::GameEventType type) {
    seen.push_back(type);
    if (onEvent) onEvent(type);
  }
  int Count(Korvi::GameEventType type) const {
    int n = 0;
    for (auto t : seen) n += t == type;
    return n;
  }
};

/// Presses the block, moves the finger `cells` along its axis (right or down
/// positive) in eighths of a cell, one a frame, rests `restFrames` frames and
/// lets go; `frames(n)` lets n frames pass.
inline void InjectDrag(const Block& block, int cells, int restFrames, const std::function<void(int)>& frames);
/// Makes the moves from each board of `boards` to the next, each by `drag(index, cells)`.
inline void PlayAlong(const std::vector<Board>& boards, const std::function<void(int index, int cells)>& drag);

class PlayTest : public EngineTest {
 public:
  std::vector<engine::Subscription> subscriptions;  // the events this test listens to
  void SetUp() override {
    EngineTest::SetUp();
    engine::ui::UIToolkit::Install(true);
    Startup::InstallEverything(true);
    Startup::LoadFirstScene();
    StepFrames(2);
    StepSeconds(1);
    manager = GameManager::instance();
    ASSERT_NE(manager, nullptr);
    manager->LazyEnter();
    subscriptions.push_back(Korvi::EventBus::Subscribe(&events, &EventCounter::OnNoParam));
  }
  void TearDown() override {
    Korvi::EventBus::Unsubscribe(&events, &EventCounter::OnNoParam);
    Startup::Shutdown();
    EngineTest::TearDown();
  }

  /// Enters the game view on a stage and closes whatever popup the stage opened.
  void EnterStage(int level, int puzzle) {
    GlobalData::CurLevelID = level;
    GlobalData::CurPuzzleID = puzzle;
    manager->ChangeTo(Korvi::SceneType::Game);
    StepSeconds(1);
    controller = manager->gameController.get();
    ASSERT_NE(controller, nullptr);
    CloseAllPopups();
  }
  void CloseAllPopups() {
    for (int i = 0; i < 10 && manager->IsPopupOpening(); ++i) {
      manager->ClosePopupWithoutTween(manager->GetTopPopupType());
      StepSeconds(0.5);
    }
    StepFrames(2);
  }

  static const Board& board() { return *GameControllerBase::GameBoard(); }
  static engine::GameObject* Object(int index) { return GameControllerBase::gameObjs().at(index).get(); }
  static BlockMovement* Movement(int index) { return Object(index)->GetComponent<BlockMovement>(); }

  /// The screen point of a world position through the main camera.
  static engine::Vector2 Screen(engine::Vector3 world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  /// The centre of a block's first cell on the screen.
  static engine::Vector2 CellCentre(const Block& block) {
    const float c = GameControllerBase::CellSize();
    const engine::Vector3 p = GameControllerBase::GetBlockPosition(block);
    return Screen({p.x + c / 2, p.y - c / 2, 0});
  }
  /// Screen pixels of one cell along x (the camera keeps cells square).
  static float CellPixels() { return Screen({GameControllerBase::CellSize(), 0, 0}).x - Screen({0, 0, 0}).x; }

  /// Presses the block, moves the finger `cells` along its axis (right or
  /// down positive) in eighths of a cell, one a frame, rests `restFrames`
  /// frames and lets go; then lets the move come to rest.
  void Drag(int index, int cells, int restFrames = 8) {
    InjectDrag(board().Blocks()[index], cells, restFrames, [this](int n) { StepFrames(n); });
    Settle();
  }

  /// Frames until no block moves and no undo runs (at most two seconds).
  void Settle() {
    for (int i = 0; i < 120 && Busy(); ++i) StepFrames(1);
    StepFrames(1);
  }
  bool Busy() const {
    if (controller && controller->isUndoing) return true;
    for (const auto& go : GameControllerBase::gameObjs())
      if (go && go->GetComponent<BlockMovement>() && go->GetComponent<BlockMovement>()->IsMoving()) return true;
    return false;
  }

  /// Drags the stage out along the solver's moves from the current board;
  /// answers the number of moves, or -1 when the board has no solution.
  int PlayOut() {
    const auto solution = Puzzle::FindSolutionBFS(Board(std::vector<Block>(board().Blocks())));
    if (!solution) return -1;
    PlayAlong(solution->ToArray(), [this](int index, int cells) { Drag(index, cells); });
    return solution->MoveCount;
  }

  /// The signed cells a solution step moves block `index` (row or column delta).
  static int Delta(const Block& from, const Block& to) {
    return from.IsHorizontal() ? to.Column() - from.Column() : to.Row() - from.Row();
  }

  GameManager* manager = nullptr;
  GameControllerBase* controller = nullptr;
  EventCounter events;
};

inline void InjectDrag(const Block& block, int cells, int restFrames, const std::function<void(int)>& frames) {
  engine::Vector2 at = PlayTest::CellCentre(block);
  engine::Input::InjectPointerDown(at);
  frames(1);
  const float step = PlayTest::CellPixels() / 8;
  for (int i = 0; i < std::abs(cells) * 8; ++i) {
    if (block.IsHorizontal())
      at.x += cells > 0 ? step : -step;
    else
      at.y += cells > 0 ? -step : step;
    engine::Input::InjectPointerMove(at);
    frames(1);
  }
  frames(restFrames);
  engine::Input::InjectPointerUp(at);
}

inline void PlayAlong(const std::vector<Board>& boards, const std::function<void(int index, int cells)>& drag) {
  for (size_t k = 1; k < boards.size(); ++k) {
    const int index = boards[k].HighlightIndex();
    drag(index, PlayTest::Delta(boards[k - 1].Blocks()[index], boards[k].Blocks()[index]));
  }
}

}  // namespace playtest
