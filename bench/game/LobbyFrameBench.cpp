// The cost of one frame of the lobby as the player first sees it: the title
// view with its cat, drawn headless through the whole frame loop, as a share
// of the 16.7 ms frame (target: under 0.25).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Startup.h"
#include "bench/BenchUtil.h"
#include "bench/HeadlessEngine.h"
#include "game/manager/GameManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "platform/widgets/UIToolkit.h"

namespace {

using namespace engine;

struct Lobby {
  FakeClock clock;
  std::string dir;

  Lobby() {
    dir = bench::StartHeadlessEngine(clock, "cushion-lobby-bench");
    Startup::InstallEverything(true);
    Startup::LoadFirstScene();
    for (int i = 0; i < 90; ++i) Step();  // the start-up and the cover's fade, until the title stands alone
  }
  ~Lobby() {
    Startup::Shutdown();
    Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void Step() {
    clock.Advance(1.0 / 60.0);
    Engine::Step();
  }
};

void BM_LobbyFrameOnTheTitle(benchmark::State& state) {
  Lobby lobby;
  GameManager* manager = GameManager::instance();
  if (!manager || manager->GetCurSceneType() != Korvi::SceneType::title) {
    state.SkipWithError("the lobby did not reach the title view");
    return;
  }
  for (auto _ : state) lobby.Step();
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_LobbyFrameOnTheTitle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
