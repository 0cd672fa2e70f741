// Start-up to an interactive title: from loading the first scene to the
// title's lobby entry (its ChangeScene), with the local backend in-process on
// loopback and a player signed in through the games service before, in
// 1/60 s frames. Only the frames' own work is timed, not the waits for the
// sockets between them. Reported against the 16.7 ms budget: the heaviest
// frame (`max_frame_ratio`, target under 2) and all frames together
// (`total_ratio`, target under 30); the same on the main thread's CPU clock
// (`max_frame_cpu_ratio`, `total_cpu_ratio`) for a machine busy with others.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/BenchUtil.h"
#include "bench/game/GameBench.h"

namespace {

void BM_StartupToInteractiveTitle(benchmark::State& state) {
  bench::OnlineGame::BootTimes all;
  for (auto _ : state) {
    bench::OnlineGame online("cushion-startup-bench");
    bench::OnlineGame::BootTimes boot;
    if (!online.BootToTitle(boot)) {
      state.SkipWithError("the title was not reached");
      return;
    }
    all.work += boot.work, all.workCpu += boot.workCpu, all.frames += boot.frames;
    all.heaviest = std::max(all.heaviest, boot.heaviest), all.heaviestCpu = std::max(all.heaviestCpu, boot.heaviestCpu);
    state.SetIterationTime(boot.work);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["max_frame_ratio"] = all.heaviest / bench::kFrameBudgetSeconds;
  state.counters["total_ratio"] = all.work / runs / bench::kFrameBudgetSeconds;
  state.counters["max_frame_cpu_ratio"] = all.heaviestCpu / bench::kFrameBudgetSeconds;
  state.counters["total_cpu_ratio"] = all.workCpu / runs / bench::kFrameBudgetSeconds;
  state.counters["frames"] = all.frames / runs;
}
BENCHMARK(BM_StartupToInteractiveTitle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
