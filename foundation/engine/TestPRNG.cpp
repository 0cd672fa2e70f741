/*
 * Times five random generators one after another through one shared template when the component
 * starts, and logs a line for each. The first run stores its time in maxTime while that is still
 * negative, and later runs print theirs as a percentage of it, so the order of the runs in Start
 * decides the reference.
 */
#include "foundation/engine/TestPRNG.h"

#include <chrono>
#include <unordered_set>

#include "foundation/math/RandomNumberGenerators.h"
#include "foundation/text/CompositeFormat.h"
#include "platform/engine/Log.h"

namespace Korvi {
namespace {

template <class G>
void RunOne(TestPRNG& t, G& generator, const char* typeName) {
  std::unordered_set<float> seen;
  std::int64_t elapsed = 0;
  for (int i = 0; i < t.count; i++) {
    auto start = std::chrono::steady_clock::now();
    float v = generator.Next();
    // Adds up only the time spent around the draw, so the cost of the set insert below stays out.
    elapsed += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    seen.insert(v);
    if (v <= 0) {
      engine::Log::Info(Format(" - {0}: draw {1} is not above 0", typeName, i));
      break;
    }
  }
  if (t.maxTime < 0) t.maxTime = elapsed;
  double share = t.maxTime > 0 ? static_cast<double>(elapsed) / static_cast<double>(t.maxTime) * 100 : 0;
  double repeat = t.count > 0 ? (1 - static_cast<double>(seen.size()) / t.count) * 100 : 0;
  engine::Log::Info(Format(" - {0}: {1:0.00}% / repeat={2:0.00}%", typeName, share, repeat));
}

}  // namespace

void TestPRNG::Start() {
  EngineRandom engineRandom(1);
  SystemRandom systemRandom(1);
  MersenneTwister mersenne(1);
  Xor128 xor128;
  XorshiftPlus xorshift;
  RunOne(*this, engineRandom, "EngineRandom");
  RunOne(*this, systemRandom, "SystemRandom");
  RunOne(*this, mersenne, "MersenneTwister");
  RunOne(*this, xor128, "Xor128");
  RunOne(*this, xorshift, "XorshiftPlus");
}

}  // namespace Korvi
