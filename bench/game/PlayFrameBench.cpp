// Frames of the hardest shipped stage (the largest minimum among the stages
// with fixed obstacles), drawn headless through the whole frame loop, as
// shares of the 16.7 ms frame:
//   - a frame while a block follows the finger (target: under 0.10);
//   - the frame in which the hint search runs to its end (target: under 0.5).

#include <benchmark/benchmark.h>

#include "bench/BenchUtil.h"
#include "bench/game/GameBench.h"
#include "game/manager/GameManager.h"
#include "game/play/GameControllerBase.h"

namespace {

struct Stage {
  bench::HeadlessGame game{"cushion-play-bench"};
  GameControllerBase* controller = nullptr;

  Stage() {
    game.Boot();
    GameManager* manager = GameManager::instance();
    if (!manager) return;
    manager->LazyEnter();
    bench::SelectHardestStage();
    manager->ChangeTo(Korvi::SceneType::Game);
    game.Steps(90);
    game.CloseOpenPopups();
    controller = manager->gameController.get();
  }
};

void BM_DragFrameOnTheHardestStage(benchmark::State& state) {
  Stage stage;
  if (!stage.controller || !GameControllerBase::GameBoard()) {
    state.SkipWithError("the hardest stage did not start");
    return;
  }
  bench::BlockDrag drag;
  if (!drag.Press()) {
    state.SkipWithError("no block can move");
    return;
  }
  stage.game.Step();
  for (auto _ : state) {
    drag.Move();
    stage.game.Step();
  }
  drag.Release();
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
    GameControllerBase::sln().reset();
    stage.controller->OnHint_Activate();
    // The search runs two frames later; time the frame that ends with a solution.
    double seconds = 0;
    for (int i = 0; i < 5 && !GameControllerBase::sln(); ++i) seconds = stage.game.Step();
    state.SetIterationTime(seconds);
    stage.controller->OnHint_Deactivate();
  }
  if (!GameControllerBase::sln()) state.SkipWithError("the hint found no solution");
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_HintSearchFrameOnTheHardestStage)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
