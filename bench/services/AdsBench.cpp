// What the ads cost a frame when nothing happens: the banner up, the
// interstitial and video loaded with their check routines waiting on empty
// queues, the placeholder's overlay ticking. Drawing is left out (it is the
// renderer's, measured with the widgets); the ratio is against the 16.7 ms
// budget, and no allocation may happen once warmed up.

#include <benchmark/benchmark.h>

#include "bench/IdleAds.h"

namespace {

void BM_IdleAdsFrame(benchmark::State& state) {
  bench::IdleAds idle("cushion-bench-ads");
  idle.Steps(10);  // loaded states handled; the routines now wait
  if (!idle.Loaded()) state.SkipWithError("the ads did not load");
  idle.RunIdleFrames(state);
}
BENCHMARK(BM_IdleAdsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
