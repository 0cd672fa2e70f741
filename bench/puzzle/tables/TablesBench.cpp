// Start-up cost of the data tables: the three CSV tables and the puzzle database, loaded the
// way the title does it. Counter second_ratio: share of one second (target: under 0.05).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include <unistd.h>

#include "platform/engine/Engine.h"
#include "puzzle/tables/TableCat.h"
#include "puzzle/tables/TableCatItem.h"
#include "puzzle/tables/TableLevelPack.h"
#include "puzzle/tables/TablePuzzle.h"
#include "puzzle/tables/SQLiteUtil.h"

namespace {

void BM_LoadAllTables(benchmark::State& state) {
  const auto data = std::filesystem::temp_directory_path() / ("cushion-tables-bench-" + std::to_string(::getpid()));
  engine::EngineOptions options;
  options.dataPath = data.string();
  options.logToFile = false;
  engine::Engine::Start(options);
  SQLiteUtil::DeleteDataFile("puzzles.db");
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    // A fresh database table each round: the first load of a run (copy included) is what counts.
    TablePuzzle* puzzles = engine::GameObject::Create("Puzzles")->AddComponent<TablePuzzle>();
    puzzles->Init("puzzles.db", true);
    TableLevelPack::instance()->Init();
    TableCat::instance()->Init();
    TableCatItem::instance()->Init();
    engine::Resources::ClearCache();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    engine::Object::DestroyImmediate(puzzles->gameObject());
    state.ResumeTiming();
  }
  state.counters["second_ratio"] = total / static_cast<double>(state.iterations());
  engine::Engine::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
