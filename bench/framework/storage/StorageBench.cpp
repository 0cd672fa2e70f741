// The tagged preference store on the hot paths of user storage: verified
// reads and tagged writes of scalars over a store of a thousand keys, and
// the saved-stage id list (encode, tag, decode). Counters give the share of
// one frame that a typical burst takes (20 reads, 5 writes, one list).

#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"

namespace {

using Korvi::EncryptedPlayerPrefs;

struct Store {
  Store() {
    dir = std::filesystem::temp_directory_path() / ("cushion-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Engine::Start(engine::EngineOptions{&clock, dir.string(), "", false});
    for (int i = 0; i < 1000; ++i) EncryptedPlayerPrefs::SetInt("_LS.Key" + std::to_string(i), i);
  }
  ~Store() {
    engine::Engine::Shutdown();
    std::filesystem::remove_all(dir);
  }
  engine::FakeClock clock;
  std::filesystem::path dir;
};

Store& TheStore() {
  static Store store;
  return store;
}

void BM_VerifiedIntRead(benchmark::State& state) {
  TheStore();
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(EncryptedPlayerPrefs::GetInt("_LS.Key" + std::to_string(i), 0));
    i = (i + 1) % 1000;
  }
  bench::ReportFrameRatio(state, 20);
}
BENCHMARK(BM_VerifiedIntRead);

void BM_TaggedIntWrite(benchmark::State& state) {
  TheStore();
  int i = 0;
  for (auto _ : state) {
    EncryptedPlayerPrefs::SetInt("_LS.Key" + std::to_string(i), i + 1);
    i = (i + 1) % 1000;
  }
  bench::ReportFrameRatio(state, 5);
}
BENCHMARK(BM_TaggedIntWrite);

void BM_StageIdListRoundTrip(benchmark::State& state) {
  TheStore();
  std::vector<std::string> ids;
  for (int level = 1; level <= 10; ++level)
    for (int puzzle = 1; puzzle <= state.range(0) / 10; ++puzzle)
      ids.push_back(std::to_string(level) + "." + std::to_string(puzzle));
  for (auto _ : state) {
    EncryptedPlayerPrefs::SetStringList("_US.RawSD.IDS", ids);
    benchmark::DoNotOptimize(EncryptedPlayerPrefs::GetStringList("_US.RawSD.IDS"));
  }
  bench::ReportFrameRatio(state, 1);
}
BENCHMARK(BM_StageIdListRoundTrip)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
