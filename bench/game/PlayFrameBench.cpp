// Frames of the hardest shipped stage (the largest minimum among the stages
// with fixed obstacles), drawn headless through the whole frame loop, as
// shares of the 16.7 ms frame:
//   - a frame while a block follows the finger (target: under 0.10);
//   - the frame in which the hint search runs to its end (target: under 0.5).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Startup.h"
#include "bench/BenchUtil.h"
#include "bench/HeadlessEngine.h"
#include "game/manager/GameManager.h"
#include "game/play/BlockMovement.h"
#include "game/play/GameControllerBase.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/run/GlobalData.h"

namespace {

using namespace engine;

struct Stage {
  FakeClock clock;
  std::string dir;
  GameControllerBase* controller = nullptr;

  Stage() {
    dir = bench::StartHeadlessEngine(clock, "cushion-play-bench");
    Startup::InstallEverything(true);
    Startup::LoadFirstScene();
    for (int i = 0; i < 90; ++i) Step();
    GameManager* manager = GameManager::instance();
    if (!manager) return;
    manager->LazyEnter();
    SelectHardest();
    manager->ChangeTo(Korvi::SceneType::Game);
    for (int i = 0; i < 90; ++i) Step();
    while (manager->IsPopupOpening()) {
      manager->ClosePopupWithoutTween(manager->GetTopPopupType());
      for (int i = 0; i < 30; ++i) Step();
    }
    controller = manager->gameController.get();
  }
  ~Stage() {
    Startup::Shutdown();
    Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Step() {
    clock.Advance(1.0 / 60.0);
    Engine::Step();
  }
  static void SelectHardest() {
    int best = -1;
    TablePuzzle* puzzles = TablePuzzle::instance();
    for (int level : TableLevelPack::instance()->GetNomalLevelIDs()) {
      const int pack = TableLevelPack::instance()->GetLevelPack(level);
      const int start = puzzles->GetStartPuzzleID(pack);
      for (int id = start; id < start + puzzles->GetPuzzelCount(pack); ++id) {
        if (puzzles->GetMinMove(pack, id) <= best) continue;
        bool fixed = false;
        for (const Block& b : puzzles->GetPuzzle(pack, id).Blocks())
          fixed = fixed || b.BlockType() == Korvi::BlockType::obstacleFixed;
        if (!fixed) continue;
        best = puzzles->GetMinMove(pack, id);
        GlobalData::CurLevelID = level;
        GlobalData::CurPuzzleID = id;
      }
    }
  }
  static Vector2 Screen(Vector3 world) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
};

void BM_DragFrameOnTheHardestStage(benchmark::State& state) {
  Stage stage;
  if (!stage.controller || !GameControllerBase::GameBoard) {
    state.SkipWithError("the hardest stage did not start");
    return;
  }
  // A block with a free cell to its right or below.
  const Board& board = *GameControllerBase::GameBoard;
  int index = -1;
  for (int i = 1; i < static_cast<int>(board.Blocks().size()) && index < 0; ++i) {
    const auto m = board.CalculateMovement(i);
    if (board.Blocks()[i].BlockType() != Korvi::BlockType::obstacleFixed && (m.Right > 0 || m.Down > 0)) index = i;
  }
  if (index < 0) {
    state.SkipWithError("no block can move");
    return;
  }
  const Block block = board.Blocks()[index];
  const float c = GameControllerBase::CellSize();
  const Vector3 p = GameControllerBase::GetBlockPosition(block);
  const Vector2 from = Stage::Screen({p.x + c / 2, p.y - c / 2, 0});
  const Vector2 axis = block.IsHorizontal() ? Vector2{1, 0} : Vector2{0, -1};
  const float span = Stage::Screen({c, 0, 0}).x - Stage::Screen({0, 0, 0}).x;
  Input::InjectPointerDown(from);
  stage.Step();
  int frame = 0;
  for (auto _ : state) {
    // Half a cell out and back, in eighths.
    const int phase = frame++ % 8;
    const float t = (phase < 4 ? phase : 8 - phase) * span / 8;
    Input::InjectPointerMove({from.x + axis.x * t, from.y + axis.y * t});
    stage.Step();
  }
  Input::InjectPointerUp(from);
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_DragFrameOnTheHardestStage)->Unit(benchmark::kMillisecond);

void BM_HintSearchFrameOnTheHardestStage(benchmark::State& state) {
  Stage stage;
  if (!stage.controller) {
    state.SkipWithError("the hardest stage did not start");
    return;
  }
  for (auto _ : state) {
    GameControllerBase::sln.reset();
    stage.controller->OnHint_Activate();
    // The search runs two frames later; time the frame that ends with a solution.
    double seconds = 0;
    for (int i = 0; i < 5 && !GameControllerBase::sln; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      stage.Step();
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.SetIterationTime(seconds);
    stage.controller->OnHint_Deactivate();
  }
  if (!GameControllerBase::sln) state.SkipWithError("the hint found no solution");
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_HintSearchFrameOnTheHardestStage)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
