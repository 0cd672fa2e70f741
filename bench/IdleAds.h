#pragma once
// The ads as the idle-frame benchmarks run them: the engine headless with
// drawing off and the network reachable, the banner up and the interstitial
// and video fetched. Stepping idle frames then reports their share of the
// budget and the allocations they make (none once warmed up).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "bench/BenchUtil.h"
#include "bench/CountingAllocator.h"
#include "bench/HeadlessEngine.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "platform/net/Reachability.h"
#include "platform/render/Display.h"
#include "platform/sdk/AdNetwork.h"
#include "services/ads/AdsManager.h"

namespace bench {

class IdleAds {
 public:
  explicit IdleAds(const std::string& name) {
    dir_ = StartHeadlessEngine(clock_, name);
    engine::RenderPipeline::SetEnabled(false);
    engine::net::Reachability::SetOverride(true);
    ads = AdsManager::instance();
    ads->Init({{"BANNER", "b"}, {"INTERSTITIAL", "i"}, {"VIDEO", "v"}}, true, false);
    ads->ShowBanner();
    ads->FetchAll();
  }
  ~IdleAds() {
    engine::net::Reachability::SetOverride(std::nullopt);
    engine::Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  IdleAds(const IdleAds&) = delete;
  IdleAds& operator=(const IdleAds&) = delete;

  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock_.Advance(1.0 / 60.0);
      engine::Engine::Step();
    }
  }
  /// The banner shows and both full-screen ads are loaded.
  bool Loaded() const {
    return engine::AdNetwork::Instance().bannerShown() && ads->IsLoadedInterstitial() && ads->IsLoadedVideo();
  }
  /// Steps one frame per iteration, reporting "allocs_per_frame" and "frame_ratio".
  void RunIdleFrames(benchmark::State& state) {
    AllocationCount allocations;
    long long frames = 0;
    for (auto _ : state) {
      Steps(1);
      ++frames;
    }
    allocations.Report(state, "allocs_per_frame", frames);
    ReportFrameRatio(state);
  }

  AdsManager* ads = nullptr;

 private:
  engine::FakeClock clock_;
  std::string dir_;
};

}  // namespace bench
