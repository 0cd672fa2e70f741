// The cost of one frame of the lobby as the player first sees it: the title
// view with its cat, drawn headless through the whole frame loop, as a share
// of the 16.7 ms frame (target: under 0.25).

#include <benchmark/benchmark.h>

#include "bench/BenchUtil.h"
#include "bench/game/GameBench.h"
#include "game/manager/GameManager.h"

namespace {

void BM_LobbyFrameOnTheTitle(benchmark::State& state) {
  bench::HeadlessGame game("cushion-lobby-bench");
  game.Boot();  // the start-up and the cover's fade, until the title stands alone
  GameManager* manager = GameManager::instance();
  if (!manager || manager->GetCurSceneType() != Korvi::SceneType::title) {
    state.SkipWithError("the lobby did not reach the title view");
    return;
  }
  for (auto _ : state) game.Step();
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_LobbyFrameOnTheTitle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
