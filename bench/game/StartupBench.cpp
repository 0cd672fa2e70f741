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
#include <chrono>
#include <ctime>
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

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A piece of work timed on the wall clock and on the main thread's CPU clock;
// other processes of a busy machine stretch the first, not the second.
struct Work {
  double wall = 0, cpu = 0;
  template <class F>
  static Work Of(F&& work) {
    const auto wall = Clock::now();
    const double cpu = ThreadCpuSeconds();
    work();
    return {std::chrono::duration<double>(Clock::now() - wall).count(), ThreadCpuSeconds() - cpu};
  }
  void Add(const Work& w) { wall += w.wall, cpu += w.cpu; }
  void Max(const Work& w) { wall = std::max(wall, w.wall), cpu = std::max(cpu, w.cpu); }
};

void BM_StartupToInteractiveTitle(benchmark::State& state) {
  Work heaviest, total;
  double frames = 0;
  for (auto _ : state) {
    Boot boot;
    // The first scene is built before the first frame, as main() does; it
    // counts as a frame of its own.
    Work work = Work::Of([] { Startup::LoadFirstScene(); });
    heaviest.Max(work);
    int frame = 0;
    for (; frame < 3000 && !boot.titleAnnounced; ++frame) {
      boot.clock.Advance(1.0 / 60.0);
      const Work step = Work::Of([] { engine::Engine::Step(); });
      heaviest.Max(step);
      work.Add(step);
      std::this_thread::sleep_for(std::chrono::microseconds(300));  // the sockets' turn, not timed
    }
    if (!boot.titleAnnounced) {
      state.SkipWithError("the title was not reached");
      return;
    }
    total.Add(work);
    frames += frame;
    state.SetIterationTime(work.wall);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["max_frame_ratio"] = heaviest.wall / bench::kFrameBudgetSeconds;
  state.counters["total_ratio"] = total.wall / runs / bench::kFrameBudgetSeconds;
  state.counters["max_frame_cpu_ratio"] = heaviest.cpu / bench::kFrameBudgetSeconds;
  state.counters["total_cpu_ratio"] = total.cpu / runs / bench::kFrameBudgetSeconds;
  state.counters["frames"] = frames / runs;
}
BENCHMARK(BM_StartupToInteractiveTitle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
