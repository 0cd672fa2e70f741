// The cost of one frame of the stage-clear popup's opening act over the game
// view: three stars with their tweeners and particle bursts, the friendship
// gauge, the coin counter and the cat's idle clip, drawn headless through the
// whole frame loop, as a share of the 16.7 ms frame (target: under 0.3).

#include <benchmark/benchmark.h>

#include "bench/BenchUtil.h"
#include "bench/game/GameBench.h"
#include "game/manager/GameManager.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"

namespace {

using Korvi::PopupType;

struct GameView {
  bench::HeadlessGame game{"cushion-clear-bench"};

  GameView() {
    game.Boot();
    GameManager* manager = GameManager::instance();
    manager->LazyEnter();
    GlobalData::CurLevelID = 1;
    UserStorage::SetCurPlayer(1);
    const int first = TablePuzzle::instance()->GetStartPuzzleID(TableLevelPack::instance()->GetLevelPack(1));
    manager->ChangeToGame(first + 1);
    game.Steps(90);
  }
  void Step() { game.Step(); }
};

void BM_ClearPopupOpeningActFrame(benchmark::State& state) {
  GameView view;
  if (GameManager::instance()->GetCurSceneType() != Korvi::SceneType::Game) {
    state.SkipWithError("the lobby did not reach the game view");
    return;
  }
  bool actEnded = false;
  if (!bench::OpenClearPopup(actEnded)) {
    state.SkipWithError("the clear popup did not open");
    return;
  }
  for (auto _ : state) {
    if (actEnded) {
      // Only frames of the act count: closing and reopening are left out.
      state.PauseTiming();
      GameManager::instance()->ClosePopupWithoutTween(PopupType::clear);
      for (int i = 0; i < 30; ++i) view.Step();
      bench::OpenClearPopup(actEnded);
      state.ResumeTiming();
    }
    view.Step();
  }
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_ClearPopupOpeningActFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
