/*
 * Generates all packs on one pool, then turns them into rows in plan order. Hard packs go through
 * a shared chain and the others through independent tasks; nothing reads their results until Run
 * has returned. The final pass is sequential, so which of two equal boards gets replaced does not
 * depend on thread timing.
 */
#include "tools/puzzlegen/PackRun.h"

#include <algorithm>
#include <set>
#include <string>

#include "puzzle/board/Board.h"
#include "tools/puzzlegen/Generator.h"
#include "tools/puzzlegen/Rng.h"
#include "tools/puzzlegen/WorkPool.h"

namespace puzzlegen {
namespace {

PackRequest RequestOf(const PackPlan& plan, uint64_t seed) {
  PackRequest request;
  request.allowFixed = plan.hard;
  request.seed = Rng::Mix(seed, static_cast<uint64_t>(plan.pack));
  // One target per id, in id order: MakeRows later finds puzzle id at index id - 1.
  for (int id = 1; id <= plan.count; ++id) request.targets.push_back(plan.TargetOf(id));
  return request;
}

// The attempt number is mixed into the seed, so each retry draws from a different stream yet stays
// reproducible.
GeneratedPuzzle Remake(uint64_t seed, const PackPlan& plan, int puzzleId, int attempt, WorkPool& pool) {
  PuzzleRequest request;
  request.targetMoves = plan.TargetOf(puzzleId);
  request.allowFixed = plan.hard;
  request.seed =
      Rng::Mix(seed, static_cast<uint64_t>(plan.pack), static_cast<uint64_t>(puzzleId), static_cast<uint64_t>(attempt));
  return Generate(request, &pool);
}

}  // namespace

PackRunResult MakeRows(const std::vector<PackPlan>& plans, uint64_t seed, unsigned threads, int portfolioSteps) {
  WorkPool pool(threads);
  std::vector<std::vector<GeneratedPuzzle>> packs(plans.size());

  // The hard packs' chain is the longest path (a race, then the packs one after another from
  // its winner), so it is queued first; then the ordinary packs, the highest targets first, so
  // that the long ones do not start last.
  std::vector<size_t> ordinary, hard;
  for (size_t i = 0; i < plans.size(); ++i) (plans[i].hard ? hard : ordinary).push_back(i);
  std::vector<PackRequest> hardRequests;
  for (size_t i : hard) hardRequests.push_back(RequestOf(plans[i], seed));
  // Queued tasks write here by reference, so it must outlive Run.
  std::vector<std::vector<GeneratedPuzzle>> chained;
  SubmitChainedPacks(pool, hardRequests, Rng::Mix(seed, 0x4A5Du), portfolioSteps, chained);
  std::stable_sort(ordinary.begin(), ordinary.end(),
                   [&](size_t a, size_t b) { return plans[a].lastTarget > plans[b].lastTarget; });
  for (size_t i : ordinary) {
    // Each task fills only its own, already allocated slot, so the tasks need no lock between
    // them; i is copied because the loop variable is gone when the task runs.
    pool.Submit([&, i] { packs[i] = GeneratePack(RequestOf(plans[i], seed), &pool); });
  }
  pool.Run();
  // chained follows the order of hard, so entry k belongs to plan hard[k].
  for (size_t k = 0; k < hard.size(); ++k) packs[hard[k]] = std::move(chained[k]);

  PackRunResult result;
  std::set<std::string> seen;
  for (size_t p = 0; p < plans.size(); ++p) {
    const PackPlan& plan = plans[p];
    for (int id = 1; id <= plan.count; ++id) {
      GeneratedPuzzle& made = packs[p][static_cast<size_t>(id - 1)];
      // Separate runs can arrive at the same board. The earlier row keeps it, and the later one is
      // remade for the same target until its ID is new across all packs.
      for (int attempt = 1; !seen.insert(Board(made.blocks).ID()).second; ++attempt) {
        made = Remake(seed, plan, id, attempt, pool);
        ++result.repeats;
      }
      PuzzleRow row;
      row.pack = plan.pack;
      row.minMove = made.minMove;
      row.hard = plan.hard;
      row.position = plan.hard ? ToGrid(made.blocks) : ToTokens(made.blocks);
      row.puzzleId = id;
      row.rewardNum = plan.RewardOf(id);
      result.rows.push_back(row);
    }
  }
  return result;
}

}  // namespace puzzlegen
