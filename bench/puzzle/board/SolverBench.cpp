// The solver against the plain reference search on the same boards: the twenty hardest puzzles
// of the database and a fixed set of random boards. Counters: ns_per_node (our time per
// expanded board) and reference_ratio (reference time / our time).
//
// Both sides are timed by their fastest pass over the boards (three passes of the slow
// reference, one pass per iteration of ours): on a shared machine the fastest pass is the one
// least disturbed, and taking it on both sides keeps the ratio fair.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchUtil.h"
#include "puzzle/board/BoardSearch.h"
#include "puzzle/tables/TablePuzzle.h"
#include "tests/puzzle/BoardFixtures.h"
#include "tests/puzzle/ReferenceSolver.h"

namespace {

struct Loaded {
  Board board;
  int minMove;
};

std::vector<Loaded> HardestOfDatabase(size_t count) {
  std::vector<Loaded> all;
  const std::string path = std::string(CUSHION_ASSETS_DIR_DEFAULT) + "/StreamingAssets/puzzles.db";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    for (const bool hard : {false, true}) {
      sqlite3_stmt* s = nullptr;
      if (sqlite3_prepare_v2(db, hard ? "SELECT *FROM puzzles_hard" : "SELECT *FROM puzzles", -1, &s, nullptr) !=
          SQLITE_OK)
        continue;
      while (sqlite3_step(s) == SQLITE_ROW) {
        std::string text = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
        if (hard) text = TablePuzzle::ConvertHardPuzzleFormat(text);
        TablePuzzle::PuzzleInfo info(sqlite3_column_int(s, 4), sqlite3_column_int(s, 2), 0, text);
        all.push_back({info.CreateBoard(), info.minMove});
      }
      sqlite3_finalize(s);
    }
  }
  sqlite3_close(db);
  std::stable_sort(all.begin(), all.end(), [](const Loaded& a, const Loaded& b) { return a.minMove > b.minMove; });
  if (all.size() > count) all.erase(all.begin() + static_cast<std::ptrdiff_t>(count), all.end());
  return all;
}

std::vector<Loaded> RandomBoards(size_t count) {
  std::mt19937 rng(4242);
  std::vector<Loaded> out;
  while (out.size() < count) {
    Board b = fixtures::RandomBoard(rng, 9 + static_cast<int>(out.size() % 4), out.size() % 3 == 0 ? 1 : 0);
    out.push_back({b, 0});
  }
  return out;
}

double Seconds(const std::vector<Loaded>& boards, bool reference, uint64_t* nodes) {
  const auto start = std::chrono::steady_clock::now();
  for (const Loaded& l : boards) {
    if (reference) {
      reference::Stats stats;
      benchmark::DoNotOptimize(reference::FindSolutionBFS(l.board, &stats));
      if (nodes) *nodes += stats.expanded;
    } else {
      BoardSearch search(l.board);
      search.Run();
      benchmark::DoNotOptimize(search.Result());
      if (nodes) *nodes += search.ExpandedNodes();
    }
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Compare(benchmark::State& state, const std::vector<Loaded>& boards) {
  if (boards.empty()) {
    state.SkipWithError("no boards (is the puzzle database built?)");
    return;
  }
  constexpr int kReferencePasses = 3;
  double referenceSeconds = 1e300;
  for (int i = 0; i < kReferencePasses; ++i)
    referenceSeconds = std::min(referenceSeconds, Seconds(boards, true, nullptr));
  double fastest = 1e300;
  uint64_t nodes = 0;
  for (auto _ : state) {
    nodes = 0;
    fastest = std::min(fastest, Seconds(boards, false, &nodes));
  }
  state.counters["ns_per_node"] = fastest * 1e9 / static_cast<double>(std::max<uint64_t>(nodes, 1));
  state.counters["reference_ratio"] = referenceSeconds / fastest;
  state.counters["nodes"] = static_cast<double>(nodes);
  bench::ReportFrameRatio(state, static_cast<double>(boards.size()));
}

void BM_SolveHardestTwenty(benchmark::State& state) {
  static const std::vector<Loaded> boards = HardestOfDatabase(20);
  Compare(state, boards);
}
BENCHMARK(BM_SolveHardestTwenty)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SolveRandomBoards(benchmark::State& state) {
  static const std::vector<Loaded> boards = RandomBoards(40);
  Compare(state, boards);
}
BENCHMARK(BM_SolveRandomBoards)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
