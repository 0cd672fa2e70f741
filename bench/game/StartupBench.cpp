// Start-up to an interactive title: from loading the first scene to the
// title's lobby entry (its ChangeScene), with the local backend in-process on
// loopback and a player signed in through the games service before, in
// 1/60 s frames. Only the frames' own work is timed, not the waits for the
// sockets between them. Reported against the 16.7 ms budget: the heaviest
// frame (`max_frame_ratio`, target under 2) and all frames together
// (`total_ratio`, target under 30).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/Startup.h"
#include "bench/BenchUtil.h"
#include "bench/HeadlessEngine.h"
#include "bench/LocalBackend.h"
#include "framework/core/EventBus.h"
#include "game/manager/GameManager.h"
#include "online/service/GameService.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/AccountService.h"
#include "platform/sdk/GamesService.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Boot {
  engine::FakeClock clock;
  std::string dir;
  std::unique_ptr<backend::BackendServer> server;
  bool titleAnnounced = false;

  Boot() {
    dir = bench::StartHeadlessEngine(clock, "cushion-startup-bench");
    engine::net::Reachability::SetOverride(true);
    engine::GamesService::Instance().Reset();
    engine::AccountService::DefaultInstance().Reload();
    Startup::InstallEverything(true);

    server = bench::StartLocalBackend(dir + "/backend");

    // A player of the games service from an earlier launch: no login popup.
    engine::GamesService& games = engine::GamesService::Instance();
    games.Authenticate([](engine::SignInStatus) {});
    std::string code;
    games.RequestServerSideAccess(false, [&code](std::string issued) { code = std::move(issued); });
    engine::AccountService::DefaultInstance().SignInWithCredential(engine::AccountService::GamesServiceCredential(code),
                                                                   [](engine::AccountResult) {});
    Korvi::EventBus::Subscribe(this, &Boot::OnGameEvent);
  }
  ~Boot() {
    Korvi::EventBus::Unsubscribe(this, &Boot::OnGameEvent);
    Startup::Shutdown();
    server->Stop();
    engine::net::Reachability::SetOverride(std::nullopt);
    engine::Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  void OnGameEvent(Korvi::GameEventType type, const Korvi::Value& param) {
    if (type == Korvi::GameEventType::ChangeScene && param == Korvi::Value(Korvi::SceneType::title))
      titleAnnounced = true;
  }
};

void BM_StartupToInteractiveTitle(benchmark::State& state) {
  double heaviest = 0, total = 0, frames = 0;
  for (auto _ : state) {
    Boot boot;
    double work = 0;
    const auto began = Clock::now();
    Startup::LoadFirstScene();
    // The first scene is built before the first frame, as main() does; it
    // counts as a frame of its own.
    const double load = std::chrono::duration<double>(Clock::now() - began).count();
    heaviest = std::max(heaviest, load);
    work += load;
    int frame = 0;
    for (; frame < 3000 && !boot.titleAnnounced; ++frame) {
      boot.clock.Advance(1.0 / 60.0);
      const auto start = Clock::now();
      engine::Engine::Step();
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      heaviest = std::max(heaviest, seconds);
      work += seconds;
      std::this_thread::sleep_for(std::chrono::microseconds(300));  // the sockets' turn, not timed
    }
    if (!boot.titleAnnounced) {
      state.SkipWithError("the title was not reached");
      return;
    }
    total += work;
    frames += frame;
    state.SetIterationTime(work);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["max_frame_ratio"] = heaviest / bench::kFrameBudgetSeconds;
  state.counters["total_ratio"] = total / runs / bench::kFrameBudgetSeconds;
  state.counters["frames"] = frames / runs;
}
BENCHMARK(BM_StartupToInteractiveTitle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
