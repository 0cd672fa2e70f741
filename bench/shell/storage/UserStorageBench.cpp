// User storage's save path must stay a small share of a frame even for a
// player who has collected everything: every change writes the local copy and
// hashes the whole sync document to decide whether to send it.

#include <cstdlib>
#include <filesystem>

#include "bench/BenchUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "platform/crypto/Hash.h"
#include "platform/engine/Runtime.h"
#include "shell/storage/StorageKeys.h"
#include "shell/storage/UserStorage.h"

namespace {

struct BenchEngine {
  std::string dataDir;
  BenchEngine() {
    dataDir = (std::filesystem::temp_directory_path() / "cushion-bench-shell").string();
    std::filesystem::create_directories(dataDir);
    setenv("CUSHION_DATA_DIR", dataDir.c_str(), 1);
    engine::EngineOptions options;
    options.dataPath = dataDir;
    engine::Engine::Start(options);
  }
  ~BenchEngine() {
    engine::Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
};

void FillCollector() {
  UserStorage::userData = {};
  for (int i = 0; i < 300; ++i) UserStorage::userData.itemIds.push_back(i + 1);
  for (int c = 0; c < 60; ++c) {
    UserStorage::CatData cat;
    cat.id = c + 1;
    cat.level = 3;
    cat.friendShip = 1000 + c;
    cat.has = true;
    for (int i = 0; i < 10; ++i) cat.items.push_back(27 + i);
    for (int s = 0; s < 20; ++s) cat.stickers.push_back({60 + s, {0.125f * s, -0.5f * s, 0}});
    UserStorage::userData.catDatas.push_back(cat);
  }
  UserStorage::stageDataIds.clear();
  for (int level = 1; level <= 50; ++level)
    for (int p = 1; p <= 40; ++p) UserStorage::SetRawStageData(level, p, "1|0|3|17|1|0");
}

}  // namespace

static void BM_SaveUserDataAndHash(benchmark::State& state) {
  BenchEngine engine;
  FillCollector();
  int round = 0;
  for (auto _ : state) {
    // A real change each time, so that the local copy is written, not skipped.
    UserStorage::userData.catDatas[0].friendShip = ++round;
    UserStorage::SaveUserData();
    std::string hash = engine::Hash::ToHex(engine::Hash::Md5(UserStorage::CurrentServerDataText()));
    benchmark::DoNotOptimize(hash);
  }
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_SaveUserDataAndHash)->Unit(benchmark::kMillisecond);

static void BM_TaggedPreferenceRead(benchmark::State& state) {
  BenchEngine engine;
  Korvi::EncryptedPlayerPrefs::SetInt(StorageKeys::TotalStar, 321);
  for (auto _ : state) benchmark::DoNotOptimize(Korvi::EncryptedPlayerPrefs::GetInt(StorageKeys::TotalStar, 0));
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_TaggedPreferenceRead);

BENCHMARK_MAIN();
