// Start-up to an interactive title: from loading the first scene to the
// title's lobby entry (its ChangeScene), with the local backend in-process on
// loopback and a player signed in through the games service before, in
// 1/60 s frames. Only the frames' own work is timed, not the waits for the
// sockets between them. Reported against the 16.7 ms budget: the heaviest
// frame (`max_frame_ratio`, target under 2) and all frames together
// (`total_ratio`, target under 30).

#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/BenchUtil.h"
#include "bench/game/GameBench.h"

namespace {

void BM_StartupToInteractiveTitle(benchmark::State& state) {
  double heaviest = 0, total = 0, frames = 0;
  for (auto _ : state) {
    bench::OnlineGame online("cushion-startup-bench");
    bench::OnlineGame::BootTimes boot;
    if (!online.BootToTitle(boot)) {
      state.SkipWithError("the title was not reached");
      return;
    }
    heaviest = std::max(heaviest, boot.heaviest);
    total += boot.work;
    frames += boot.frames;
    state.SetIterationTime(boot.work);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["max_frame_ratio"] = heaviest / bench::kFrameBudgetSeconds;
  state.counters["total_ratio"] = total / runs / bench::kFrameBudgetSeconds;
  state.counters["frames"] = frames / runs;
}
BENCHMARK(BM_StartupToInteractiveTitle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
