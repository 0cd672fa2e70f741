#include "tools/puzzlegen/Generator.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "puzzle/board/BoardGraph.h"
#include "puzzle/board/Puzzle.h"
#include "tools/puzzlegen/Component.h"
#include "tools/puzzlegen/Rng.h"
#include "tools/puzzlegen/WorkPool.h"

namespace puzzlegen {
namespace {

using O = BlockOrientation;
using T = Korvi::BlockType;

constexpr size_t kComponentLimit = 15000;
constexpr int kPlateau = 300;

struct Grid {
  bool cell[6][6] = {};

  static void Cells(const Block& b, auto&& f) {
    for (int k = 0; k < b.Length(); ++k)
      f(b.IsHorizontal() ? b.Row() : b.Row() + k, b.IsHorizontal() ? b.Column() + k : b.Column());
  }
  bool Fits(const Block& b) const {
    bool ok = true;
    Cells(b, [&](int r, int c) { ok = ok && r >= 0 && r < 6 && c >= 0 && c < 6 && !cell[r][c]; });
    return ok;
  }
  void Mark(const Block& b, bool v) {
    Cells(b, [&](int r, int c) {
      if (r < 6 && c < 6) cell[r][c] = v;
    });
  }
};

Grid GridOf(const std::vector<Block>& blocks) {
  Grid g;
  for (const Block& b : blocks) g.Mark(b, true);
  return g;
}

bool AddRandomBlock(std::vector<Block>& blocks, Rng& rng, bool fixed) {
  Grid g = GridOf(blocks);
  for (int tries = 0; tries < 40; ++tries) {
    const int r = rng.Below(6), c = rng.Below(6);
    Block b = fixed ? Block(O::Horizontal, T::obstacleFixed, r, c, 1)
                    : Block(rng.Below(2) ? O::Horizontal : O::Vertical, T::obstacle, r, c, rng.Below(4) == 0 ? 3 : 2);
    // A horizontal block in the exit row right of the cat would make the board unsolvable.
    if (!fixed && b.IsHorizontal() && b.Row() == Board::HoleRow) continue;
    if (!g.Fits(b)) continue;
    blocks.push_back(b);
    return true;
  }
  return false;
}

size_t CountFixed(const std::vector<Block>& blocks) {
  return static_cast<size_t>(
      std::count_if(blocks.begin(), blocks.end(), [](const Block& b) { return b.BlockType() == T::obstacleFixed; }));
}

std::vector<Block> RandomBoard(Rng& rng, int sliding, bool allowFixed) {
  std::vector<Block> blocks{Block(O::Horizontal, T::player, Board::HoleRow, rng.Below(4), 2)};
  for (int i = 0; i < sliding; ++i) AddRandomBlock(blocks, rng, false);
  if (allowFixed && rng.Below(2) == 0) AddRandomBlock(blocks, rng, true);
  return blocks;
}

std::vector<Block> Mutate(std::vector<Block> blocks, Rng& rng, bool allowFixed) {
  const size_t others = blocks.size() - 1;
  const int op = rng.Below(allowFixed ? 5 : 4);
  auto removeOne = [&](bool fixed) {
    std::vector<size_t> picks;
    for (size_t i = 1; i < blocks.size(); ++i) {
      if ((blocks[i].BlockType() == T::obstacleFixed) == fixed) picks.push_back(i);
    }
    if (picks.empty()) return false;
    blocks.erase(blocks.begin() + static_cast<std::ptrdiff_t>(picks[rng.Below(static_cast<int>(picks.size()))]));
    return true;
  };
  switch (op) {
    case 0:
      if (others > 4) removeOne(false);
      break;
    case 1:
      AddRandomBlock(blocks, rng, false);
      break;
    case 2:
    case 3:
      if (removeOne(false)) AddRandomBlock(blocks, rng, false);
      break;
    default:
      if (CountFixed(blocks) < 2 && rng.Below(2) == 0) {
        AddRandomBlock(blocks, rng, true);
      } else {
        removeOne(true);
      }
      break;
  }
  return blocks;
}

std::vector<Block> Canonical(const std::vector<Block>& blocks) {
  std::vector<Block> out(blocks.begin() + 1, blocks.end());
  std::stable_sort(out.begin(), out.end(), [](const Block& a, const Block& b) {
    return a.Row() != b.Row() ? a.Row() < b.Row() : a.Column() < b.Column();
  });
  out.insert(out.begin(), blocks[0]);
  return out;
}

struct Evaluated {
  std::optional<BoardGraph> graph;
  Component component;
  size_t hardest = 0;  // index of the first position with the largest distance
};

std::optional<Evaluated> Evaluate(const std::vector<Block>& blocks) {
  Evaluated e;
  e.graph = BoardGraph::TryCreate(Board(blocks));
  if (!e.graph) return std::nullopt;
  e.component = Analyse(*e.graph, kComponentLimit);
  if (e.component.tooLarge || e.component.maxDistance < 1) return std::nullopt;
  for (size_t i = 0; i < e.component.distance.size(); ++i) {
    if (e.component.distance[i] == e.component.maxDistance) {
      e.hardest = i;
      break;
    }
  }
  return e;
}

uint64_t Fnv1a(const std::string& text) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char ch : text) h = (h ^ ch) * 0x100000001b3ull;
  return h;
}

// Blocks slide only along their lines, so boards whose blocks lie on the same lines (and whose
// fixed obstacles stand in the same cells) can share a component; boards that differ here cannot.
std::vector<int> LineSignature(const std::vector<Block>& blocks) {
  std::vector<int> sig;
  for (const Block& b : blocks) {
    const bool fixed = b.BlockType() == T::obstacleFixed;
    const int line = b.IsHorizontal() ? b.Row() : b.Column();
    sig.push_back(fixed ? 1000 + b.Row() * 6 + b.Column() : (b.IsHorizontal() ? 100 : 0) + line * 10 + b.Length());
  }
  std::sort(sig.begin(), sig.end());
  return sig;
}

std::vector<Block> BlocksAt(const Evaluated& e, size_t index) {
  Board b = e.graph->ToBoard(e.component.states[index], -1);
  return b.Blocks();
}

// The next changes of one board, each drawn as if every one before it had been refused.
struct Lookahead : WorkPool::Fanout {
  explicit Lookahead(size_t n) : Fanout(n), tries(n), results(n), after(n, Rng(0)) {}
  void Work(size_t i) override { results[i] = Evaluate(tries[i]); }

  std::vector<std::vector<Block>> tries;
  std::vector<std::optional<Evaluated>> results;
  std::vector<Rng> after;  // the stream just after drawing each
};

// One climbing run: the board being improved and the random stream it draws from. With a pool,
// idle threads look at the next few changes ahead of it.
class Climber {
 public:
  Climber(uint64_t seed, bool allowFixed, WorkPool* pool) : _rng(seed), _allowFixed(allowFixed), _pool(pool) {
    Restart();
  }

  /// Improves until the current component holds a position `target` moves from solved, or the
  /// step budget runs out. With `moveOn`, at least one change must be kept first, so that the
  /// next puzzle comes from a different set of blocks than the last one.
  void ClimbTo(int target, bool moveOn, int maxSteps, const std::function<bool()>& stop = nullptr) {
    bool changed = !moveOn;
    int sinceBetter = 0;
    std::optional<Evaluated> best;
    for (int step = 0; step < maxSteps && (!changed || _current->component.maxDistance < target);) {
      // While changes are refused the board stays the same, so the next few changes can be
      // drawn at once, as the refused ones would have drawn them, and looked at side by side.
      // They are still taken in order: the first one kept ends the batch, and the stream goes
      // back to just after the draws it took, so the run is the one a single thread makes.
      const std::shared_ptr<Lookahead> batch = Draw(std::min(LookaheadSize(), maxSteps - step));
      for (size_t i = 0; i < batch->Count(); ++i) {
        if (stop && stop()) {
          Settle(batch, i);
          return;
        }
        ++_steps;
        ++step;
        const int have = _current->component.maxDistance;
        batch->Await(i);
        std::optional<Evaluated> next = std::move(batch->results[i]);
        bool kept = false;
        // Keep a change that does not lose difficulty, or that still reaches the target.
        if (next && next->component.maxDistance >= std::min(have, target)) {
          sinceBetter = next->component.maxDistance > have ? 0 : sinceBetter + 1;
          const bool otherLines = LineSignature(BlocksAt(*next, 0)) != LineSignature(BlocksAt(*_current, 0));
          _current = std::move(next);
          changed = changed || otherLines;
          kept = true;
        } else {
          ++sinceBetter;
        }
        // A long plateau far below the target: start again from a fresh board rather than wander.
        // Close to the target the board is worth more than a fresh start.
        const bool restart = sinceBetter > kPlateau && _current->component.maxDistance < target - 4;
        if (!kept && !restart && i + 1 < batch->Count()) continue;
        Settle(batch, i + 1);
        if (restart) {
          // A fresh board may never climb back this high within the budget: keep the best
          // abandoned one to fall back on, so a restart can never lower what the run hands out.
          if (!best || _current->component.maxDistance > best->component.maxDistance) best = std::move(_current);
          Restart();
          changed = true;
          sinceBetter = 0;
        }
        break;
      }
    }
    if (best && best->component.maxDistance > _current->component.maxDistance) _current = std::move(best);
  }

  /// A position of exactly `target` moves from the current component, or of its most when it
  /// has none that far.
  int MaxDistance() const { return _current->component.maxDistance; }

  /// Every position of the wanted count was handed out already: change the blocks and look
  /// again; after a few tries, start from a fresh board.
  void Retry(int target, int tries, int maxSteps, std::optional<GeneratedPuzzle>& puzzle) {
    if (tries > 60) throw std::runtime_error("puzzlegen: no new position found");
    if (tries >= 40) {
      Restart();
      ClimbTo(target, false, maxSteps * 3);
    } else {
      ClimbTo(target, true, maxSteps);
    }
    puzzle = Take(target);
  }
  void Reseed(uint64_t seed) { _rng = Rng(seed); }
  /// Climbers that go on from one shared board take only positions of their own lane, so that
  /// two of them can never hand out the same position.
  void SetLane(uint64_t lane, uint64_t lanes) {
    _lane = lane;
    _lanes = lanes;
  }

  std::optional<GeneratedPuzzle> Take(int target) {
    const Component& c = _current->component;
    // The wanted count, or the next one up when every position of that count is taken.
    int want = std::min(target, c.maxDistance);
    std::vector<size_t> picks;
    for (; picks.empty() && want <= c.maxDistance && want <= target + 2; ++want) {
      for (size_t i = 0; i < c.distance.size(); ++i) {
        if (c.distance[i] != want) continue;
        const std::string id = Board(BlocksAt(*_current, i)).ID();
        // The lane follows the position itself, not its packed form, which depends on the order
        // the blocks happen to have in each climber.
        if (_lanes > 1 && Fnv1a(id) % _lanes != _lane) continue;
        if (!_taken.count(id)) picks.push_back(i);
      }
    }
    --want;
    if (picks.empty()) return std::nullopt;
    GeneratedPuzzle out;
    out.blocks = Canonical(BlocksAt(*_current, picks[_rng.Below(static_cast<int>(picks.size()))]));
    _taken.insert(Board(out.blocks).ID());
    out.steps = _steps;
    const auto solution = Puzzle::FindSolutionBFS(Board(out.blocks));
    if (!solution || solution->MoveCount != want) {
      throw std::logic_error("puzzlegen: the solver disagrees with the component's distance");
    }
    out.minMove = solution->MoveCount;
    return out;
  }

 private:
  // Sized for every thread helping. Without helpers the owner works a batch out itself, in
  // order, and stops at the first change kept, so only the cheap draws are wasted; what helpers
  // work out past a change that is kept is wasted too, but measured, a smaller batch (growing
  // with the run of refusals) left the long runs with too little help and took longer.
  int LookaheadSize() const { return _pool ? static_cast<int>(std::min(_pool->Threads(), 16u)) : 1; }

  std::shared_ptr<Lookahead> Draw(int count) {
    auto batch = std::make_shared<Lookahead>(static_cast<size_t>(count));
    const std::vector<Block> from = BlocksAt(*_current, _current->hardest);
    Rng rng = _rng;
    for (size_t i = 0; i < batch->Count(); ++i) {
      batch->tries[i] = Mutate(from, rng, _allowFixed);
      batch->after[i] = rng;
    }
    if (_pool && batch->Count() > 1) _pool->Offer(batch);
    return batch;
  }

  /// Ends a batch after its first `used` draws: the stream goes on from there.
  void Settle(const std::shared_ptr<Lookahead>& batch, size_t used) {
    if (_pool && batch->Count() > 1) _pool->Withdraw(batch);
    if (used > 0) _rng = batch->after[used - 1];
  }

  void Restart() {
    std::optional<Evaluated> fresh;
    while (!fresh) fresh = Evaluate(RandomBoard(_rng, _rng.Between(8, 13), _allowFixed));
    _current = std::move(fresh);
  }

  Rng _rng;
  bool _allowFixed;
  std::optional<Evaluated> _current;
  std::set<std::string> _taken;  // positions already handed out by this run
  uint64_t _lane = 0, _lanes = 1;
  int _steps = 0;
  WorkPool* _pool;  // weak; none: no lookahead
};

}  // namespace

GeneratedPuzzle Generate(const PuzzleRequest& request, WorkPool* pool) {
  Climber climber(request.seed, request.allowFixed, pool);
  const int target = std::max(1, request.targetMoves);
  climber.ClimbTo(target, false, request.maxSteps);
  return *climber.Take(target);
}

std::vector<GeneratedPuzzle> GeneratePack(const PackRequest& request, WorkPool* pool) {
  Climber climber(request.seed, request.allowFixed, pool);
  std::vector<GeneratedPuzzle> out;
  for (size_t i = 0; i < request.targets.size(); ++i) {
    const int target = std::max(1, request.targets[i]);
    // The first stage climbs from a random board and gets the larger budget.
    climber.ClimbTo(target, i > 0, i == 0 ? request.maxSteps * 3 : request.maxSteps);
    std::optional<GeneratedPuzzle> puzzle = climber.Take(target);
    for (int tries = 0; !puzzle; ++tries) climber.Retry(target, tries, request.maxSteps, puzzle);
    out.push_back(*puzzle);
  }
  return out;
}

void SubmitChainedPacks(WorkPool& pool, const std::vector<PackRequest>& packs, uint64_t seed, int portfolioSteps,
                        std::vector<std::vector<GeneratedPuzzle>>& out) {
  out.assign(packs.size(), {});
  if (packs.empty()) return;
  // The race goes to the highest target of all the packs: a component that far from solved
  // holds positions at every smaller distance too, so every stage can be handed out from it or
  // from a neighbour of it, and the packs never have to climb back up from a fresh board.
  int highest = 1;
  for (const PackRequest& p : packs) {
    for (int t : p.targets) highest = std::max(highest, t);
  }

  // Climbers 0..n-1 race to that target. The winner is the lowest-numbered climber that
  // gets there within the budget, which does not depend on timing: a climber stops early only
  // when a lower-numbered one has already arrived, and then it could not have won anyway.
  // A fixed number of climbers, whatever the number of threads that run them.
  constexpr unsigned n = 8;
  struct Race {
    std::vector<PackRequest> packs;
    std::vector<std::optional<Climber>> climbers{n};
    std::atomic<unsigned> arrived{n};
    std::atomic<unsigned> finished{0};
  };
  auto race = std::make_shared<Race>();
  race->packs = packs;
  const bool allowFixed = packs.front().allowFixed;
  for (unsigned k = 0; k < n; ++k) {
    pool.Submit([race, k, seed, highest, portfolioSteps, allowFixed, &pool, &out] {
      std::optional<Climber>& climber = race->climbers[k];
      climber.emplace(Rng::Mix(seed, 0xC0FFEEu, k), allowFixed, &pool);
      climber->ClimbTo(highest, false, portfolioSteps, [&] { return race->arrived.load() < k; });
      if (climber->MaxDistance() >= highest) {
        unsigned cur = race->arrived.load();
        while (k < cur && !race->arrived.compare_exchange_weak(cur, k)) {
        }
      }
      if (race->finished.fetch_add(1) + 1 < n) return;

      // The last climber to finish sends the packs on.
      unsigned winner = race->arrived.load();
      if (winner == n) {  // nobody arrived: go on from the highest reached, lowest number first
        winner = 0;
        for (unsigned j = 1; j < n; ++j) {
          if (race->climbers[j]->MaxDistance() > race->climbers[winner]->MaxDistance()) winner = j;
        }
      }
      // Every pack goes on from its own copy of the winner with a stream of its own, so the
      // packs run side by side and still come out the same whatever the number of threads.
      for (size_t p = 0; p < race->packs.size(); ++p) {
        pool.Submit([race, winner, p, seed, &out] {
          const PackRequest& request = race->packs[p];
          Climber climber = *race->climbers[winner];
          climber.Reseed(Rng::Mix(seed, 0xBEEFu, p));
          climber.SetLane(p, race->packs.size());
          for (size_t i = 0; i < request.targets.size(); ++i) {
            const int target = std::max(1, request.targets[i]);
            climber.ClimbTo(target, true, request.maxSteps);
            std::optional<GeneratedPuzzle> puzzle = climber.Take(target);
            for (int tries = 0; !puzzle; ++tries) climber.Retry(target, tries, request.maxSteps, puzzle);
            out[p].push_back(*puzzle);
          }
        });
      }
    });
  }
}

std::string ToTokens(const std::vector<Block>& blocks) {
  std::string out;
  for (const Block& b : blocks) {
    if (!out.empty()) out += ' ';
    out += std::to_string(b.Column()) + ',' + std::to_string(b.Row()) + ',' +
           std::to_string(static_cast<int>(b.Orientation())) + ',' + std::to_string(static_cast<int>(b.BlockType())) +
           ',' + std::to_string(b.Length());
  }
  return out;
}

std::string ToGrid(const std::vector<Block>& blocks) {
  std::string grid(36, '.');
  for (const Block& b : blocks) {
    char first = '.';
    if (b.BlockType() == T::obstacleFixed) {
      first = '#';
    } else if (b.BlockType() == T::player) {
      first = 'X';
    } else if (b.IsHorizontal()) {
      first = b.Length() == 3 ? '3' : '2';
    } else {
      first = b.Length() == 3 ? 'C' : 'B';
    }
    if (b.BlockType() != T::obstacleFixed && (b.Length() < 2 || b.Length() > 3)) {
      throw std::invalid_argument("puzzlegen: the grid holds sliding blocks of length 2 or 3 only");
    }
    for (int k = 0; k < b.Length(); ++k) {
      const int r = b.IsHorizontal() ? b.Row() : b.Row() + k;
      const int c = b.IsHorizontal() ? b.Column() + k : b.Column();
      grid[static_cast<size_t>(r * 6 + c)] = k == 0 ? first : '$';
    }
  }
  return grid;
}

}  // namespace puzzlegen
