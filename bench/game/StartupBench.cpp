// Start-up to an interactive title: from loading the first scene to the
// title's lobby entry (its ChangeScene), with the local backend in-process on
// loopback and a player signed in through the games service before, in
// 1/60 s frames. Only the frames' own work is timed, not the waits for the
// sockets between them. Reported against the 16.7 ms budget: the heaviest
// frame (`max_frame_ratio`, target under 1) and all frames together
// (`total_ratio`, target under 30); the same on the main thread's CPU clock
// (`max_frame_cpu_ratio`, `total_cpu_ratio`) for a machine busy with others.
//
// The same start-up seen from outside: the program launched headless against
// the local backend, from its process's start to the first title frame that
// takes input, in seconds (medians of the launches): `interactive_seconds`
// (target under 0.5), `first_title_seconds`, `ready_seconds` (before frame 0),
// the child's processor time `cpu_seconds`, and its heaviest frame on the wall
// clock as `max_frame_ratio`.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/BenchUtil.h"
#include "bench/game/GameBench.h"
#include "bench/game/ProgramLaunch.h"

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

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_ProcessStartToInteractiveTitle(benchmark::State& state) {
  bench::ProgramLaunch launch;
  if (!launch.SignIn()) {
    state.SkipWithError("the first launch did not reach the title");
    return;
  }
  std::vector<double> ready, title, interactive, cpu, heaviest;
  for (auto _ : state) {
    bench::LaunchTimes times;
    if (!launch.Launch(times)) {
      state.SkipWithError("the title did not take input");
      return;
    }
    ready.push_back(times.ready), title.push_back(times.firstTitle), interactive.push_back(times.interactive);
    cpu.push_back(times.cpu), heaviest.push_back(times.heaviestFrame);
    state.SetIterationTime(times.interactive);
  }
  state.counters["interactive_seconds"] = Median(interactive);
  state.counters["first_title_seconds"] = Median(title);
  state.counters["ready_seconds"] = Median(ready);
  state.counters["cpu_seconds"] = Median(cpu);
  state.counters["max_frame_ratio"] = Median(heaviest) / bench::kFrameBudgetSeconds;
}
BENCHMARK(BM_ProcessStartToInteractiveTitle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
