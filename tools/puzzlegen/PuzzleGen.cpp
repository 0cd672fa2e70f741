// puzzlegen: builds the game's puzzle database from the level-pack table.
//
//   puzzlegen --levels LevelPackTable.csv --out puzzles.db [--seed N] [--threads N]
//
// Every puzzle is made from its own random stream (seed, pack, puzzle id, attempt), and the
// work is split among threads by puzzle index only, so the file is the same byte for byte
// whatever the number of threads. A puzzle whose position repeats an earlier one is made again
// with the next attempt number, in puzzle order, on the main thread.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "puzzle/board/Board.h"
#include "tools/puzzlegen/Generator.h"
#include "tools/puzzlegen/LevelPlan.h"
#include "tools/puzzlegen/PuzzleDb.h"
#include "tools/puzzlegen/Rng.h"

namespace {

struct Job {
  const puzzlegen::PackPlan* plan;
  int puzzleId;
};

puzzlegen::GeneratedPuzzle Make(uint64_t seed, const Job& job, int attempt) {
  puzzlegen::PuzzleRequest request;
  request.targetMoves = job.plan->TargetOf(job.puzzleId);
  request.allowFixed = job.plan->hard;
  request.seed = puzzlegen::Rng::Mix(seed, static_cast<uint64_t>(job.plan->pack), static_cast<uint64_t>(job.puzzleId),
                                     static_cast<uint64_t>(attempt));
  return puzzlegen::Generate(request);
}

int Usage() {
  std::cerr << "usage: puzzlegen --levels <LevelPackTable.csv> --out <puzzles.db> [--seed N] [--threads N]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string levels, out;
  uint64_t seed = 20261226;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--levels") {
      levels = value;
    } else if (key == "--out") {
      out = value;
    } else if (key == "--seed") {
      seed = std::strtoull(value.c_str(), nullptr, 10);
    } else if (key == "--threads") {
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

    // Packs are the unit of work: each is one climbing run from its own seed.
    std::vector<Job> jobs;
    for (const auto& plan : plans) {
      for (int id = 1; id <= plan.count; ++id) jobs.push_back(Job{&plan, id});
    }
    std::vector<std::vector<puzzlegen::GeneratedPuzzle>> packs(plans.size());
    auto requestOf = [&](const puzzlegen::PackPlan& plan) {
      puzzlegen::PackRequest request;
      request.allowFixed = plan.hard;
      request.seed = puzzlegen::Rng::Mix(seed, static_cast<uint64_t>(plan.pack));
      for (int id = 1; id <= plan.count; ++id) request.targets.push_back(plan.TargetOf(id));
      return request;
    };

    // Ordinary packs: one climbing run each, handed out round robin by pack index (never by
    // which thread is free), so the result cannot depend on timing.
    std::vector<size_t> ordinary, hard;
    for (size_t i = 0; i < plans.size(); ++i) (plans[i].hard ? hard : ordinary).push_back(i);
    std::vector<std::string> errors(threads);
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < threads; ++w) {
      workers.emplace_back([&, w] {
        try {
          for (size_t k = w; k < ordinary.size(); k += threads) packs[ordinary[k]] = puzzlegen::GeneratePack(requestOf(plans[ordinary[k]]));
        } catch (const std::exception& e) {
          errors[w] = e.what();
        }
      });
    }
    for (auto& t : workers) t.join();
    for (const auto& e : errors) {
      if (!e.empty()) throw std::runtime_error(e);
    }

    std::fprintf(stderr, "puzzlegen: ordinary packs done after %.1f s\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    // Hard packs: one chained run for all of them.
    std::vector<puzzlegen::PackRequest> hardRequests;
    for (size_t i : hard) hardRequests.push_back(requestOf(plans[i]));
    auto chained = puzzlegen::GenerateChainedPacks(hardRequests, puzzlegen::Rng::Mix(seed, 0x4A5Du), threads, 20000);
    for (size_t k = 0; k < hard.size(); ++k) packs[hard[k]] = std::move(chained[k]);

    std::vector<puzzlegen::GeneratedPuzzle> made;
    for (const auto& p : packs) made.insert(made.end(), p.begin(), p.end());

    std::set<std::string> seen;
    std::vector<puzzlegen::PuzzleRow> rows;
    std::map<int, std::pair<int, int>> range;  // pack -> fewest and most moves
    int repeats = 0;
    for (size_t i = 0; i < jobs.size(); ++i) {
      for (int attempt = 1; !seen.insert(Board(made[i].blocks).ID()).second; ++attempt) {
        made[i] = Make(seed, jobs[i], attempt);
        ++repeats;
      }
      const auto& plan = *jobs[i].plan;
      puzzlegen::PuzzleRow row;
      row.pack = plan.pack;
      row.minMove = made[i].minMove;
      row.hard = plan.hard;
      row.position = plan.hard ? puzzlegen::ToGrid(made[i].blocks) : puzzlegen::ToTokens(made[i].blocks);
      row.puzzleId = jobs[i].puzzleId;
      row.rewardNum = plan.RewardOf(jobs[i].puzzleId);
      rows.push_back(row);
      auto [it, fresh] = range.try_emplace(plan.pack, row.minMove, row.minMove);
      it->second.first = std::min(it->second.first, row.minMove);
      it->second.second = std::max(it->second.second, row.minMove);
    }
    puzzlegen::WritePuzzleDb(out, rows);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const auto& plan : plans) {
      std::printf("pack %6d %-7s %2d puzzles, %2d to %2d moves (wanted %d to %d)\n", plan.pack, plan.type.c_str(),
                  plan.count, range[plan.pack].first, range[plan.pack].second, plan.firstTarget, plan.lastTarget);
    }
    std::printf("%zu puzzles, %d remade as repeats, %.1f s on %u threads -> %s\n", rows.size(), repeats, seconds, threads,
                out.c_str());
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "puzzlegen: " << e.what() << "\n";
    return 1;
  }
}
