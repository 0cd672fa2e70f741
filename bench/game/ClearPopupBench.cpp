// The cost of one frame of the stage-clear popup's opening act over the game
// view: three stars with their tweeners and particle bursts, the friendship
// gauge, the coin counter and the cat's idle clip, drawn headless through the
// whole frame loop, as a share of the 16.7 ms frame (target: under 0.3).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/Startup.h"
#include "bench/BenchUtil.h"
#include "bench/HeadlessEngine.h"
#include "game/manager/GameManager.h"
#include "game/screens/stage/PanelClear.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "shell/run/GlobalData.h"
#include "shell/storage/UserStorage.h"

namespace {

using namespace engine;
using Korvi::PopupType;

struct GameView {
  FakeClock clock;
  std::string dir;

  GameView() {
    dir = bench::StartHeadlessEngine(clock, "cushion-clear-bench");
    Startup::InstallEverything(true);
    Startup::LoadFirstScene();
    for (int i = 0; i < 90; ++i) Step();
    GameManager* manager = GameManager::instance();
    manager->LazyEnter();
    GlobalData::CurLevelID = 1;
    UserStorage::SetCurPlayer(1);
    const int first = TablePuzzle::instance()->GetStartPuzzleID(TableLevelPack::instance()->GetLevelPack(1));
    manager->ChangeToGame(first + 1);
    for (int i = 0; i < 90; ++i) Step();
  }
  ~GameView() {
    Startup::Shutdown();
    Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Step() {
    clock.Advance(1.0 / 60.0);
    Engine::Step();
  }
  // Opens the clear popup as the game controller does; false when it cannot.
  bool OpenClear(bool& actEnded) {
    actEnded = false;
    auto* clear = dynamic_cast<PanelClear*>(GameManager::instance()->OpenPopup(PopupType::clear));
    if (!clear) return false;
    auto none = [](PopupType, bool) {};
    clear->Set(
        12, 3, 3, Korvi::GameClearResult::perfect, false, [&actEnded] { actEnded = true; }, none, none, none);
    return true;
  }
};

void BM_ClearPopupOpeningActFrame(benchmark::State& state) {
  GameView view;
  if (GameManager::instance()->GetCurSceneType() != Korvi::SceneType::Game) {
    state.SkipWithError("the lobby did not reach the game view");
    return;
  }
  bool actEnded = false;
  if (!view.OpenClear(actEnded)) {
    state.SkipWithError("the clear popup did not open");
    return;
  }
  for (auto _ : state) {
    if (actEnded) {
      // Only frames of the act count: closing and reopening are left out.
      state.PauseTiming();
      GameManager::instance()->ClosePopupWithoutTween(PopupType::clear);
      for (int i = 0; i < 30; ++i) view.Step();
      view.OpenClear(actEnded);
      state.ResumeTiming();
    }
    view.Step();
  }
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_ClearPopupOpeningActFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
