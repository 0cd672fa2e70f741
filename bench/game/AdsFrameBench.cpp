// What the ads cost a frame of play when nothing happens: the banner up, the
// interstitial and video loaded with their check routines on empty queues,
// and three buttons polling the network (a video button and the two in-game
// reward buttons). Drawing is left out; the ratio is against the 16.7 ms
// budget (target under 0.005), and no allocation may happen once warmed up.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BenchUtil.h"
#include "bench/CountingAllocator.h"
#include "bench/HeadlessEngine.h"
#include "game/ads/AdButton.h"
#include "game/ads/InGameRewardAdButton.h"
#include "game/ads/RewardAdButton.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "platform/net/Reachability.h"
#include "platform/render/Display.h"
#include "platform/sdk/AdNetwork.h"
#include "services/ads/AdsManager.h"

namespace {

void BM_IdleAdsFrameWithButtons(benchmark::State& state) {
  engine::FakeClock clock;
  const std::string dir = bench::StartHeadlessEngine(clock, "cushion-bench-game-ads");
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

  engine::GameObject* root = engine::GameObject::Create("Buttons");
  auto* video = root->AddComponent<AdButton>();
  video->on = engine::GameObject::Create("on", root->transform());
  video->off = engine::GameObject::Create("off", root->transform());
  InGameRewardAdButton* inGame = InGameRewardAdButton::Create(root->transform());
  for (auto& item : inGame->items) {
    item.btn->gameObject()->SetActive(true);
    item.btn->SetRewardType(Korvi::PuzzleRewardType::Hint);
  }
  for (int i = 0; i < 120; ++i) step();  // loaded states handled, every button polled a few times
  if (!engine::AdNetwork::Instance().bannerShown() || !ads->IsLoadedInterstitial() || !ads->IsLoadedVideo())
    state.SkipWithError("the ads did not load");
  if (!video->on->activeSelf() || !inGame->items[0].btn->onButtonHint->gameObject()->activeSelf())
    state.SkipWithError("the buttons are not in their active look");

  bench::AllocationCount allocations;
  long long frames = 0;
  for (auto _ : state) {
    step();
    ++frames;
  }
  allocations.Report(state, "allocs_per_frame", frames);
  bench::ReportFrameRatio(state);

  engine::Object::DestroyImmediate(root);
  engine::net::Reachability::SetOverride(std::nullopt);
  engine::Engine::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_IdleAdsFrameWithButtons)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
