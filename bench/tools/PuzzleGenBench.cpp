// The puzzle generator's run time, and proof that the threads change nothing but the time.
//
// BM_SmallPlan makes the small packs of the generator's tests (two ordinary, two hard) on 1 and on
// 15 threads: `seconds` per run and `same_as_one_thread` (1 when the rows are identical to those
// of one thread). It is quick enough for the smoke run.
//
// BM_ShippedDatabase (only with --shipped: it takes tens of seconds) makes the whole database
// from the shipped level table as the build does, on 15 threads: `seconds`, and
// `same_as_shipped` (1 when the file is byte for byte the shipped puzzles.db).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/puzzlegen/SmallPlan.h"
#include "tools/puzzlegen/LevelPlan.h"
#include "tools/puzzlegen/PackRun.h"
#include "tools/puzzlegen/PuzzleDb.h"

namespace {

constexpr uint64_t kShippedSeed = 20261226;  // tools/puzzlegen/CMakeLists.txt

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool SameRows(const std::vector<puzzlegen::PuzzleRow>& a, const std::vector<puzzlegen::PuzzleRow>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].pack != b[i].pack || a[i].puzzleId != b[i].puzzleId || a[i].position != b[i].position ||
        a[i].minMove != b[i].minMove || a[i].rewardNum != b[i].rewardNum || a[i].hard != b[i].hard)
      return false;
  }
  return true;
}

void BM_SmallPlan(benchmark::State& state) {
  using namespace puzzlegen::testing;
  const std::vector<puzzlegen::PackPlan> plans = SmallPlan();
  static const std::vector<puzzlegen::PuzzleRow> reference =
      puzzlegen::MakeRows(plans, 11, 1, kSmallPortfolioSteps).rows;
  const unsigned threads = static_cast<unsigned>(state.range(0));
  bool same = true;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const puzzlegen::PackRunResult made = puzzlegen::MakeRows(plans, 11, threads, kSmallPortfolioSteps);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    same = same && SameRows(made.rows, reference);
  }
  state.counters["seconds"] = seconds / static_cast<double>(state.iterations());
  state.counters["same_as_one_thread"] = same ? 1 : 0;
}
BENCHMARK(BM_SmallPlan)->Arg(1)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShippedDatabase(benchmark::State& state) {
  const std::string assets = CUSHION_BENCH_ASSETS_DIR;
  const std::vector<puzzlegen::PackPlan> plans =
      puzzlegen::PlanFromLevelTable(ReadFile(assets + "/Resources/Table/LevelPackTable.csv"));
  const std::string shipped = ReadFile(assets + "/StreamingAssets/puzzles.db");
  const std::string out = (std::filesystem::temp_directory_path() / "cushion-bench-puzzles.db").string();
  bool same = !shipped.empty();
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const puzzlegen::PackRunResult made = puzzlegen::MakeRows(plans, kShippedSeed, 15);
    puzzlegen::WritePuzzleDb(out, made.rows);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    same = same && ReadFile(out) == shipped;
  }
  std::filesystem::remove(out);
  state.counters["seconds"] = seconds / static_cast<double>(state.iterations());
  state.counters["same_as_shipped"] = same ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args;
  bool shipped = false;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--shipped") == 0) {
      shipped = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  if (shipped) benchmark::RegisterBenchmark("BM_ShippedDatabase", BM_ShippedDatabase)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
