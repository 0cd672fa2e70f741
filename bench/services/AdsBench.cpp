// What the ads cost a frame when nothing happens: the banner up, the
// interstitial and video loaded with their check routines waiting on empty
// queues, the placeholder's overlay ticking. Drawing is left out (it is the
// renderer's, measured with the widgets); the ratio is against the 16.7 ms
// budget, and no allocation may happen once warmed up.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchUtil.h"
#include "bench/CountingAllocator.h"
#include "bench/HeadlessEngine.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "platform/net/Reachability.h"
#include "platform/render/Display.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/widgets/UIToolkit.h"
#include "services/ads/AdsManager.h"

namespace {

void BM_IdleAdsFrame(benchmark::State& state) {
  engine::FakeClock clock;
  const std::string dir = bench::StartHeadlessEngine(clock, "cushion-bench-ads");
  engine::RenderPipeline::SetEnabled(false);
  engine::net::Reachability::SetOverride(true);
  auto step = [&] {
    clock.Advance(1.0 / 60.0);
    engine::Engine::Step();
  };

  AdsManager* ads = AdsManager::instance();
  ads->Init({{"BANNER", "b"}, {"INTERSTITIAL", "i"}, {"VIDEO", "v"}}, true, false);
  ads->ShowBanner();
  ads->FetchAll();
  for (int i = 0; i < 10; ++i) step();  // loaded states handled; the routines now wait
  if (!engine::AdNetwork::Instance().bannerShown() || !ads->IsLoadedInterstitial() || !ads->IsLoadedVideo())
    state.SkipWithError("the ads did not load");

  bench::AllocationCount allocations;
  long long frames = 0;
  for (auto _ : state) {
    step();
    ++frames;
  }
  allocations.Report(state, "allocs_per_frame", frames);
  bench::ReportFrameRatio(state);

  engine::net::Reachability::SetOverride(std::nullopt);
  engine::Engine::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_IdleAdsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
