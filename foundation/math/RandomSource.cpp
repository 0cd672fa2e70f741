/*
 * Implements the seedable subtractive generator and its scripted counterpart for tests. The
 * constructor fills a 55-word table, and InternalSample then subtracts one table word from
 * another, stores the difference back and returns it. The public draws are scaled from that
 * sample, so each call moves the sequence on and the order of calls decides the results. The
 * scripted class pops queued values instead and counts them in draws.
 */
#include "foundation/math/RandomSource.h"

#include <climits>
#include <cstdlib>
#include <stdexcept>

#include "foundation/runtime/Checked.h"
#include "foundation/runtime/Errors.h"

namespace Korvi {

SubtractiveRandom::SubtractiveRandom(int seed) {
  constexpr int kMBig = INT_MAX;
  constexpr int kMSeed = 161803398;
  // INT_MIN has no positive counterpart in int, so it shares INT_MAX's sequence; likewise a seed
  // and its negation give the same one.
  int subtraction = seed == INT_MIN ? INT_MAX : std::abs(seed);
  int mj = WrapSub(kMSeed, subtraction);
  seedArray_[55] = mj;
  int mk = 1;
  for (int i = 1; i < 55; i++) {
    // 21 and 55 are coprime, so i = 1..54 reaches each of the slots 1..54 once; slot 55 is already
    // set and slot 0 stays unused.
    int ii = (21 * i) % 55;
    seedArray_[ii] = mk;
    mk = WrapSub(mj, mk);  // wraps as the original runtime does
    if (mk < 0) mk = WrapAdd(mk, kMBig);
    mj = seedArray_[ii];
  }
  for (int k = 1; k < 5; k++) {
    for (int i = 1; i < 56; i++) {
      seedArray_[i] = WrapSub(seedArray_[i], seedArray_[1 + (i + 30) % 55]);
      if (seedArray_[i] < 0) seedArray_[i] = WrapAdd(seedArray_[i], kMBig);
    }
  }
  inext_ = 0;
  inextp_ = 21;
}

int SubtractiveRandom::InternalSample() {
  int locINext = inext_ + 1;
  if (locINext >= 56) locINext = 1;
  int locINextp = inextp_ + 1;
  if (locINextp >= 56) locINextp = 1;
  int ret = WrapSub(seedArray_[locINext], seedArray_[locINextp]);
  // Lowering INT_MAX by one keeps Sample() below 1; a difference of -1 becomes 2147483646 on the
  // next line.
  if (ret == INT_MAX) ret--;
  if (ret < 0) ret = WrapAdd(ret, INT_MAX);
  seedArray_[locINext] = ret;
  inext_ = locINext;
  inextp_ = locINextp;
  return ret;
}

double SubtractiveRandom::LargeRangeSample() {
  int result = InternalSample();
  // A second sample supplies the sign, so a wide-range draw moves the sequence on by two.
  bool negative = InternalSample() % 2 == 0;
  if (negative) result = -result;
  double d = result;
  // Shifts -(INT_MAX - 1)..INT_MAX - 1 to 0..2 * INT_MAX - 2, which the divisor below brings under
  // 1.
  d += (INT_MAX - 1);
  d /= 2.0 * INT_MAX - 1;
  return d;
}

int SubtractiveRandom::Next() { return InternalSample(); }

int SubtractiveRandom::Next(int max) {
  if (max < 0) throw ArgumentOutOfRangeError("maxValue", "'maxValue' must be greater than zero.");
  // A max of 0 is accepted and yields 0, but still uses up a sample.
  return static_cast<int>(Sample() * max);
}

int SubtractiveRandom::Next(int min, int max) {
  if (min > max) throw ArgumentOutOfRangeError("minValue", "'minValue' cannot be greater than maxValue.");
  // Computed in 64 bits because the span can exceed int: -2000000000 to 2000000000 is 4000000000,
  // which takes the two-sample path.
  std::int64_t range = std::int64_t{max} - min;
  if (range <= INT_MAX) return static_cast<int>(Sample() * static_cast<double>(range)) + min;
  return static_cast<int>(static_cast<std::int64_t>(LargeRangeSample() * static_cast<double>(range)) + min);
}

double SubtractiveRandom::NextDouble() { return Sample(); }

int ScriptedSeededRandom::Next() { return Next(0, INT_MAX); }

int ScriptedSeededRandom::Next(int max) {
  if (max < 0) throw ArgumentOutOfRangeError("maxValue", "'maxValue' must be greater than zero.");
  return Next(0, max);
}

int ScriptedSeededRandom::Next(int min, int max) {
  if (min > max) throw ArgumentOutOfRangeError("minValue", "'minValue' cannot be greater than maxValue.");
  if (ints.empty()) throw std::logic_error("ScriptedSeededRandom: no scripted integer left");
  int v = ints.front();
  ints.pop_front();
  draws++;
  // The value is already popped and counted when this throws. Equal bounds skip the test, which no
  // value could pass, and return the queued value as it is.
  if (min != max && (v < min || v >= max)) throw std::logic_error("ScriptedSeededRandom: scripted integer out of range");
  return v;
}

double ScriptedSeededRandom::NextDouble() {
  if (doubles.empty()) throw std::logic_error("ScriptedSeededRandom: no scripted double left");
  double v = doubles.front();
  doubles.pop_front();
  draws++;
  return v;
}

}  // namespace Korvi
