// What the ads cost a frame of play when nothing happens: the banner up, the
// interstitial and video loaded with their check routines on empty queues,
// and three buttons polling the network (a video button and the two in-game
// reward buttons). Drawing is left out; the ratio is against the 16.7 ms
// budget (target under 0.005), and no allocation may happen once warmed up.

#include <benchmark/benchmark.h>

#include "bench/IdleAds.h"
#include "game/ads/AdButton.h"
#include "game/ads/InGameRewardAdButton.h"
#include "game/ads/RewardAdButton.h"
#include "platform/engine/GameObject.h"

namespace {

void BM_IdleAdsFrameWithButtons(benchmark::State& state) {
  bench::IdleAds idle("cushion-bench-game-ads");
  engine::GameObject* root = engine::GameObject::Create("Buttons");
  auto* video = root->AddComponent<AdButton>();
  video->on = engine::GameObject::Create("on", root->transform());
  video->off = engine::GameObject::Create("off", root->transform());
  InGameRewardAdButton* inGame = InGameRewardAdButton::Create(root->transform());
  for (auto& item : inGame->items) {
    item.btn->gameObject()->SetActive(true);
    item.btn->SetRewardType(Korvi::PuzzleRewardType::Hint);
  }
  idle.Steps(120);  // loaded states handled, every button polled a few times
  if (!idle.Loaded()) state.SkipWithError("the ads did not load");
  if (!video->on->activeSelf() || !inGame->items[0].btn->onButtonHint->gameObject()->activeSelf())
    state.SkipWithError("the buttons are not in their active look");
  idle.RunIdleFrames(state);
  engine::Object::DestroyImmediate(root);
}
BENCHMARK(BM_IdleAdsFrameWithButtons)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
