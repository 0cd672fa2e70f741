// User storage's save path must stay a small share of a frame even for a
// player who has collected everything: every change writes the local copy and
// hashes the whole sync document to decide whether to send it.
//
// BM_RecordNewStage: recording a stage that has no record yet, with 10, 650,
// 2,000 and 4,000 stages saved before it: `us_per_stage`, and `ratio_to_10`,
// its cost over the cost with 10 saved (the target is about 1: the same cost
// whatever the number saved), and `us_per_save`, the list's text and tag made
// once for the store's next save after a batch of records (at most once a frame).

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/BenchUtil.h"
#include "framework/storage/EncryptedPlayerPrefs.h"
#include "framework/storage/PrefsHost.h"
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

namespace {

// `count` saved stages, stored as a run that recorded them one by one would leave them, and
// one more recorded the ordinary way, so that whatever the storage keeps beside the list is
// in step before the timing starts.
void SeedStages(int count) {
  UserStorage::ResetRunState();
  std::vector<std::string> ids;
  for (int i = 0; i < count - 1; ++i) {
    ids.push_back("1." + std::to_string(i + 1));
    Korvi::EncryptedPlayerPrefs::SetString(std::string(StorageKeys::RawStageDataPrefix) + ids.back(), "1|0|3|17|1|0");
  }
  Korvi::EncryptedPlayerPrefs::SetStringArray(StorageKeys::RawStageDataIds, ids);
  UserStorage::KeepLocalCopy();
  UserStorage::SetRawStageData(1, count, "1|0|3|17|1|0");
}

std::map<int64_t, double>& SecondsPerStage() {
  static std::map<int64_t, double> seconds;
  return seconds;
}

}  // namespace

static void BM_RecordNewStage(benchmark::State& state) {
  BenchEngine engine;
  const int saved = static_cast<int>(state.range(0));
  constexpr int kBatch = 20;  // new stages per timed pass; the count drifts by that much at most
  double seconds = 0;
  int64_t recorded = 0;
  double flushSeconds = 0;
  int64_t flushes = 0;
  int next = 1000000;
  for (auto _ : state) {
    state.PauseTiming();
    SeedStages(saved);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i) UserStorage::SetRawStageData(2, ++next, "1|0|3|12|0|0");
    const auto recordedAt = std::chrono::steady_clock::now();
    seconds += std::chrono::duration<double>(recordedAt - start).count();
    recorded += kBatch;
    // The list text and its tag, made once before the store saves (at the frame's end).
    Korvi::PrefsHost::WriteDeferred();
    flushSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - recordedAt).count();
    ++flushes;
  }
  const double perStage = seconds / static_cast<double>(recorded);
  SecondsPerStage()[saved] = perStage;
  state.counters["us_per_stage"] = perStage * 1e6;
  state.counters["us_per_save"] = flushSeconds * 1e6 / static_cast<double>(std::max<int64_t>(flushes, 1));
  if (SecondsPerStage().count(10)) state.counters["ratio_to_10"] = perStage / SecondsPerStage()[10];
  if (UserStorage::GetClearedStageTotal() != saved + kBatch) state.SkipWithError("the stages were not all recorded");
}
BENCHMARK(BM_RecordNewStage)->Arg(10)->Arg(650)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
