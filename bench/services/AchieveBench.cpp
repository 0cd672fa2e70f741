// One progress change with checkUnlock re-evaluates every achievement and
// flushes the whole store, for each key the change reaches. With 500
// achievements of three conditions and 1,000 stored keys it must stay a
// small share of a frame, allocations per call counted.

#include <benchmark/benchmark.h>

#include <climits>
#include <filesystem>
#include <string>

#include "bench/BenchUtil.h"
#include "bench/CountingAllocator.h"
#include "platform/engine/Runtime.h"
#include "services/achievement/AchieveControl.h"
#include "services/achievement/AchieveItems.h"
#include "services/achievement/AchieveSettings.h"
#include "services/achievement/AchieveStore.h"

namespace {

using namespace Korvi::Achievement;

constexpr int kCategories = 50;
constexpr int kActionsPerCategory = 19;  // with the category's own key: 20 keys a category
constexpr int kSettings = 500;

struct BenchWorld {
  std::string dataDir;
  BenchWorld() {
    dataDir = (std::filesystem::temp_directory_path() / "cushion-bench-services").string();
    std::filesystem::create_directories(dataDir);
    setenv("CUSHION_DATA_DIR", dataDir.c_str(), 1);
    engine::EngineOptions options;
    options.dataPath = dataDir;
    engine::Engine::Start(options);

    auto& items = AchieveItems::instance().items;
    items.clear();
    for (int c = 0; c < kCategories; ++c) {
      const std::string category = "category" + std::to_string(c);
      items.emplace_back(static_cast<int>(items.size()) + 1, category, "", "");
      for (int a = 0; a < kActionsPerCategory; ++a)
        items.emplace_back(static_cast<int>(items.size()) + 1, category, "action" + std::to_string(a), "");
    }
    AchieveStore::Clear();
    for (const AchieveItem& item : items) AchieveStore::Set(item.hash, item.id);

    // Two conditions that hold and a last one that does not, so every
    // condition of every achievement is read on every check.
    auto& settings = AchieveSettings::instance();
    settings.items.clear();
    settings.table.clear();
    const int itemCount = static_cast<int>(items.size());
    for (int s = 0; s < kSettings; ++s) {
      AchieveSetting setting;
      setting.id = s + 1;
      setting.rewardId = s;
      for (int p = 0; p < 3; ++p) {
        AchieveProperty property;
        property.itemId = (s * 7 + p * 331) % itemCount + 1;
        property.condition = AchieveCondition::GreaterOrEquals;
        property.target = p < 2 ? 0 : INT_MAX;
        setting.relatedProperties.push_back(property);
      }
      settings.items.push_back(setting);
    }
    AchieveStore::Flush();
    AchieveControl::instance()->Init();
  }
  ~BenchWorld() {
    engine::Engine::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
};

void BM_AchieveIncrWithCheckUnlock(benchmark::State& state) {
  BenchWorld world;
  AchieveControl* control = AchieveControl::instance();
  const std::string category = "category7", action = "action3", name;
  // Warm the key-set lookup, as any call after the first finds it.
  benchmark::DoNotOptimize(control->Incr(category, action, name, false, 1, true));
  long long calls = 0;
  bench::AllocationCount allocations;
  for (auto _ : state) {
    benchmark::DoNotOptimize(control->Incr(category, action, name, false, 1, true));
    ++calls;
  }
  state.counters["stored_chars"] = static_cast<double>(AchieveStore::ToText().size());
  state.counters["keys_per_call"] = static_cast<double>(control->GetAvailableHashes(category, action, name).size());
  allocations.Report(state, "allocs_per_call", calls);
  bench::ReportFrameRatio(state);
}
BENCHMARK(BM_AchieveIncrWithCheckUnlock)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
