// One frame of the level view flinging its home list under the row of
// counters while a coin burst flies to its balance, drawn headless through
// the whole frame loop, as a share of the 16.7 ms frame (target: under 0.3).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "bench/BenchUtil.h"
#include "bench/game/GameBench.h"
#include "game/manager/GameManager.h"
#include "game/screens/hud/Hud.h"
#include "game/screens/hud/WidgetCoinBurst.h"
#include "game/screens/shop/ShopLayout.h"
#include "game/views/SceneSelectLevel.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/ParticleSystemRenderer.h"
#include "platform/widgets/UIScrollView.h"

namespace {

void BM_LevelListFlingWithCoinBurstFrame(benchmark::State& state) {
  bench::HeadlessGame game("cushion-level-fling-bench");
  game.Boot();
  GameManager* manager = GameManager::instance();
  manager->LazyEnter();
  GlobalData::CurLevelID = 1;  // the home tab
  manager->ChangeTo(Korvi::SceneType::SelectLevel);
  game.Steps(90);
  game.CloseOpenPopups();
  auto* view = engine::Object::FindObjectOfType<SceneSelectLevel>();
  Hud* hud = view && view->uiRoot ? view->uiRoot->GetComponentInChildren<Hud>() : nullptr;
  engine::ui::UIScrollView* list =
      view && view->normalLevelScrollView ? view->normalLevelScrollView->scrollView.get() : nullptr;
  if (manager->GetCurSceneType() != Korvi::SceneType::SelectLevel || !hud || !list) {
    state.SkipWithError("the level view with its home list did not open");
    return;
  }
  // A burst of coins to the counters' balance, started again whenever the last one lands.
  WidgetCoinBurst* burst = ShopLayout::CoinBurst(hud->transform(), -60);
  engine::ParticleSystem* coins = burst->coinBurst->ps.get();
  // The burst's layout gives its particles nothing to draw them with; they are drawn here as the
  // player should see them, as squares, so that the frame pays for them.
  if (!coins->GetComponent<engine::ParticleSystemRenderer>())
    coins->gameObject()->AddComponent<engine::ParticleSystemRenderer>();
  int mostCoins = 0;
  bool landed = true;
  auto play = [&] {
    landed = false;
    burst->Init(1000, 200);
    burst->Play([&landed] { landed = true; });
  };

  const engine::Vector3 origin = list->transform()->localPosition();
  float direction = 1;
  auto frame = [&] {
    if (landed) play();
    // A new flick whenever the last one has slowed down, turning back at either end.
    const float moved = list->transform()->localPosition().y - origin.y;
    if (moved > 1500) direction = -1;
    if (moved < 100) direction = 1;
    if (std::abs(list->currentMomentum().y) < 800) list->Scroll(-6 * direction);
    game.Step();
    mostCoins = std::max(mostCoins, coins->particleCount());
  };
  for (int i = 0; i < 60; ++i) frame();
  if (mostCoins == 0) state.SkipWithError("the coin burst does not play");
  for (auto _ : state) frame();
  state.counters["coins"] = mostCoins;
  state.counters["rows_moved"] = benchmark::Counter(std::abs(list->transform()->localPosition().y - origin.y) / 200);
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_LevelListFlingWithCoinBurstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
