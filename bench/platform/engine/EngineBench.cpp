// Frame cost of the engine core: behaviours with an Update, and many pending
// routine waits and task delays.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/BenchUtil.h"
#include "platform/engine/Engine.h"

namespace {

// Gives each frame a virtual Update call with next to no work in it, so the engine's own dispatch
// dominates the figure.
struct Ticker : engine::Behaviour {
  int ticks = 0;
  void Update() override { ++ticks; }
};

struct Host : engine::Behaviour {};

class BenchEngine {
 public:
  BenchEngine() {
    // The process id keeps concurrent runs apart, since the destructor deletes the whole
    // directory.
    dir_ = (std::filesystem::temp_directory_path() / ("cushion-bench-" + std::to_string(getpid()))).string();
    engine::EngineOptions options;
    options.clock = &clock_;
    options.dataPath = dir_;
    options.logToFile = false;
    engine::Engine::Start(options);
  }
  ~BenchEngine() {
    // Shutdown comes before the directory is removed and while clock_, which the engine holds by
    // pointer, still exists.
    engine::Engine::Shutdown();
    std::filesystem::remove_all(dir_);
  }
  void Frame() {
    clock_.Advance(1.0 / 60.0);
    engine::Engine::Step();
  }

 private:
  engine::FakeClock clock_;
  std::string dir_;
};

// At 1/60 s a frame this wait takes 60 million frames to end.
engine::Routine LongWait() { co_await engine::WaitForSeconds{1.0e6f}; }

void BM_FrameWith1000UpdatingComponents(benchmark::State& state) {
  BenchEngine e;
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("Ticker")->AddComponent<Ticker>();
  e.Frame();  // every Start runs here, outside the measurement
  for (auto _ : state) e.Frame();
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_FrameWith1000UpdatingComponents);

void BM_FrameWith10kRoutineWaitsAnd10kTaskDelays(benchmark::State& state) {
  BenchEngine e;
  // Declared after e, so the tasks are destroyed before the engine shuts down.
  std::vector<engine::Task<>> delays;
  delays.reserve(10000);
  for (int h = 0; h < 100; ++h) {
    auto* host = engine::GameObject::Create("Host")->AddComponent<Host>();
    for (int i = 0; i < 100; ++i) host->StartCoroutine(LongWait());
  }
  // Delays fall from 2000000000 to 1999990001 while the clock stands still, so each is due before
  // those already added.
  for (int i = 0; i < 10000; ++i) delays.push_back(engine::Task<>::Delay(2000000000 - i));
  e.Frame();
  for (auto _ : state) e.Frame();
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_FrameWith10kRoutineWaitsAnd10kTaskDelays);

}  // namespace

BENCHMARK_MAIN();
