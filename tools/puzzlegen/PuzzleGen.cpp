// puzzlegen: builds the game's puzzle database from the level-pack table.
//
//   puzzlegen --levels LevelPackTable.csv --out puzzles.db [--seed N] [--threads N]
//
// What the file holds does not depend on the number of threads (see PackRun.h).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/puzzlegen/LevelPlan.h"
#include "tools/puzzlegen/PackRun.h"
#include "tools/puzzlegen/PuzzleDb.h"

namespace {

// Status 2 marks a wrong command line, apart from the 1 that main returns when the run itself
// fails.
int Usage() {
  std::cerr << "usage: puzzlegen --levels <LevelPackTable.csv> --out <puzzles.db> [--seed N] [--threads N]\n";
  return 2;
}

}  // namespace

// Takes the options, turns the level table into plans, the plans into rows and the rows into the
// database, then prints a report. The report comes last, so its lines appear only after the
// database has been written.
int main(int argc, char** argv) {
  std::string levels, out;
  uint64_t seed = 20261226;
  // hardware_concurrency may return 0 when the number is unknown; at least one thread is kept.
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  // Options come as key and value, hence the step of two; a repeated option replaces the earlier
  // value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--levels") {
      levels = value;
    } else if (key == "--out") {
      out = value;
    } else if (key == "--seed") {
      seed = std::strtoull(value.c_str(), nullptr, 10);
    } else if (key == "--threads") {
      // Clamped while still signed: atoi gives 0 for text that is no number, and -1 cast to
      // unsigned would ask for billions of threads.
      threads = static_cast<unsigned>(std::max(1, std::atoi(value.c_str())));
    } else {
      return Usage();
    }
  }
  if (levels.empty() || out.empty()) return Usage();

  try {
    const auto started = std::chrono::steady_clock::now();
    std::ifstream in(levels, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + levels);
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<puzzlegen::PackPlan> plans = puzzlegen::PlanFromLevelTable(text.str());

    const puzzlegen::PackRunResult made = puzzlegen::MakeRows(plans, seed, threads);
    const std::vector<puzzlegen::PuzzleRow>& rows = made.rows;
    std::map<int, std::pair<int, int>> range;  // pack -> fewest and most moves
    for (const puzzlegen::PuzzleRow& row : rows) {
      // A pack's first row sets both ends, and later rows widen them: moves 7, 5, 9 give (7, 7),
      // (5, 7), (5, 9).
      auto [it, fresh] = range.try_emplace(row.pack, row.minMove, row.minMove);
      it->second.first = std::min(it->second.first, row.minMove);
      it->second.second = std::max(it->second.second, row.minMove);
    }
    puzzlegen::WritePuzzleDb(out, rows);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const auto& plan : plans) {
      // The lookup by pack adds a zero pair for a plan that got no rows, which then prints as 0 to
      // 0 moves.
      std::printf("pack %6d %-7s %2d puzzles, %2d to %2d moves (wanted %d to %d)\n", plan.pack, plan.type.c_str(),
                  plan.count, range[plan.pack].first, range[plan.pack].second, plan.firstTarget, plan.lastTarget);
    }
    std::printf("%zu puzzles, %d remade as repeats, %.1f s on %u threads -> %s\n", rows.size(), made.repeats, seconds, threads,
                out.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "puzzlegen: " << e.what() << "\n";
    return 1;
  }
}
