/*
 * Supplies random draws, direction and angle helpers, jump arithmetic and small statistics. Most
 * draws go through one shared generator that SetGenerator can replace. SeedRandomRange instead
 * advances its own integer seed, and GetRandom reseeds GlobalRandom from a millisecond clock
 * before it draws. These sources are independent, so seeding one does not make the others
 * repeatable. The geometry and statistics functions depend only on their arguments.
 */
#include "foundation/math/MathUtil.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <random>
#include <stdexcept>

#include "foundation/runtime/Errors.h"

namespace Korvi {
namespace {

constexpr float kDeg2Rad = 0.017453292f;
constexpr float kRad2Deg = 57.29578f;

// Shared by all callers, with no locking here. rnd is never null, because a null passed to
// SetGenerator is replaced with a new default. An empty clock means the wall clock is used.
struct State {
  std::shared_ptr<ISeededRandom> rnd;
  int seed = 6;
  std::function<int()> clock;
};

std::shared_ptr<ISeededRandom> MakeDefaultGenerator() {
  // The masked values draw their masks from this generator, so it is seeded
  // from the system's entropy source rather than from a handful of clock bits.
  std::random_device rd;
  // The mask clears the top bit, so the value fits a non-negative int.
  return std::make_shared<SubtractiveRandom>(static_cast<int>(rd() & 0x7fffffffu));
}

State& S() {
  // Built on first use, so callers in other static initialisers find it ready.
  static State s{MakeDefaultGenerator(), 6, {}};
  return s;
}

ISeededRandom& Rnd() { return *S().rnd; }

int WallClockMillisecond() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  // The remainder keeps the value in 0..999, so GetRandom has at most a thousand different seeds
  // without an injected clock.
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

}  // namespace

void MathUtil::SetGenerator(std::shared_ptr<ISeededRandom> generator) {
  S().rnd = generator ? std::move(generator) : MakeDefaultGenerator();
}
void MathUtil::SetMillisecondClock(std::function<int()> clock) { S().clock = std::move(clock); }
int MathUtil::seed() { return S().seed; }

float MathUtil::Random() { return static_cast<float>(Rnd().NextDouble()); }
int MathUtil::Random(int max) { return Rnd().Next(max); }

int MathUtil::RandomRange(int min, int max) {
  // Equal bounds return without consuming a draw, which matters when a sequence has to be
  // reproduced.
  if (min == max) return min;
  int lo = std::min(min, max), hi = std::max(min, max);
  // Both bounds are included, which takes hi + 1 below; INT_MAX would overflow that sum, so it is
  // refused. Reversed bounds are accepted.
  if (hi == INT_MAX) throw ArgumentOutOfRangeError("minValue", "'minValue' cannot be greater than maxValue.");
  return Rnd().Next(lo, hi + 1);
}

int MathUtil::RandomRange(int min1, int max1, int min2, int max2) {
  // Computed wide so that extreme bounds cannot overflow.
  std::int64_t span = std::int64_t{max1} - min1 - min2 + max2;
  // The upper clamp stops at INT_MAX - 1 because RandomRange throws for INT_MAX.
  int a = RandomRange(0, static_cast<int>(std::clamp<std::int64_t>(span, INT_MIN, INT_MAX - 1)));
  std::int64_t v = std::int64_t{min1} + a;
  // Draws past the first range are shifted into the second: for (1, 3, 10, 12) the draw covers
  // 1..5, so 4 becomes 11 and 5 becomes 12.
  if (v > max1) v += std::int64_t{min2} - max1;
  return static_cast<int>(v);
}

float MathUtil::RandomRangeFloat(float min, float max) {
  if (min == max) return min;
  float lo = std::min(min, max), hi = std::max(min, max);
  float d = static_cast<float>(Rnd().NextDouble());
  return lo + (hi - lo) * d;
}

float MathUtil::RandomRangeFloat(float min1, float max1, float min2, float max2) {
  float d = static_cast<float>(Rnd().NextDouble());
  // One draw covers the combined length of both ranges, so the longer range is hit more often. For
  // (0, 1, 5, 6), d = 0.75 gives 1.5, which moves to 5.5.
  float v = (max1 - min1 + max2 - min2) * d + min1;
  return v > max1 ? v + (min2 - max1) : v;
}

bool MathUtil::RandomBool() { return RandomRange(0, 1) == 1; }
bool MathUtil::RandomBool(float prob) {
  // The comparison below includes equality, so a draw of exactly 0 would otherwise succeed at
  // probability 0.
  if (prob <= 0) return false;
  return Rnd().NextDouble() <= prob;
}
int MathUtil::RandomPN() { return RandomRange(0, 1) == 1 ? 1 : -1; }

int MathUtil::RandomChoice(const std::vector<int>& nums) {
  if (nums.empty()) throw OutOfRangeError();
  int k = Rnd().Next(0, static_cast<int>(nums.size()));
  return nums.at(static_cast<size_t>(k));
}

int MathUtil::RandomChoice(const std::vector<int>& weight, int max) {
  // The draw comes first, before the weights are examined. It includes max, so the odds equal the
  // weights when max is their sum minus one.
  int r = RandomRange(0, max);
  std::vector<std::pair<int, int>> picked;  // (index, weight)
  for (size_t i = 0; i < weight.size(); i++)
    if (weight[i] >= 1) picked.emplace_back(static_cast<int>(i), weight[i]);
  if (picked.empty()) throw OutOfRangeError("RandomChoice: no positive weight");
  if (picked.size() == 1) return picked[0].first;
  std::int64_t sum = 0;
  for (auto& [index, w] : picked) {
    sum += w;
    // Walks the running sum: weights {0, 30, 70} with r = 29 give index 1 and with r = 30 give
    // index 2. An r at or past the total falls to the last positive weight below.
    if (r < sum) return index;
  }
  return picked.back().first;
}

float MathUtil::Uniform(float min, float max) { return (max - min) * Random() + min; }

float MathUtil::Triangular(float min, float max, float center) { return Triangular(Uniform(0, 1), min, max, center); }

float MathUtil::Triangular(float p, float min, float max, float center) {
  // Inverts the cumulative distribution, with one root for each side of the peak. For min 0, max
  // 10 and center 5, p = 0.125 gives sqrt(10 * 5 * 0.125) = 2.5.
  if (p <= (center - min) / (max - min)) return min + std::sqrt((max - min) * (center - min) * p);
  return max - std::sqrt((max - min) * (max - center) * (1 - p));
}

int MathUtil::TriangularRandomRange(int min, int max, float center, float tmin, float tmax) {
  // tmin, tmax and center are fractions of the span, not values between min and max. With min 1
  // and max 6, a draw of 0.5 gives floor(0.5 * 6 + 1) = 4.
  return static_cast<int>(std::floor(Triangular(tmin, tmax, center) * static_cast<float>(max - min + 1) + min));
}

int MathUtil::GetRandom(int min, int max) {
  int ms = S().clock ? S().clock() : WallClockMillisecond();
  // Reseeds GlobalRandom on every call, which also affects any other code that draws from it.
  GlobalRandom::InitState(ms);
  return GlobalRandom::Range(min, max);
}

int MathUtil::GetRandom(const std::vector<int>& randomRates, int valueOffset) {
  // Each index is stored once per unit of its rate, so rates {1, 3} with offset 10 fill the bag
  // with 10, 11, 11, 11. Rates of zero or less add nothing, and the memory used grows with the sum
  // of the rates.
  std::vector<int> bag;
  for (size_t i = 0; i < randomRates.size(); i++)
    for (int k = 0; k < randomRates[i]; k++) bag.push_back(valueOffset + static_cast<int>(i));
  if (bag.empty()) throw OutOfRangeError("GetRandom: empty bag");
  int k = GetRandom(0, static_cast<int>(bag.size()));
  return bag.at(static_cast<size_t>(k));
}

int MathUtil::SeedRandomRange(int min, int max) {
  // 64-bit update: in 32 bits the product wraps after about sixty draws and
  // the state goes negative, which sends draws below min.
  std::int64_t next = (std::int64_t{S().seed} * 9301 + 49297) % 233280;
  // A negative seed can leave a negative remainder; this brings the state back to 0..233279.
  if (next < 0) next += 233280;
  S().seed = static_cast<int>(next);
  // Scales the state to the inclusive span. From seed 6 the next state is 105103, so a range of
  // 1..10 gives 0.4505 * 10, floored to 4, and returns 5.
  float f = static_cast<float>(S().seed) / 233280.0f * static_cast<float>(std::int64_t{max} - min + 1);
  return min + static_cast<int>(std::floor(f));
}

int MathUtil::SeedRandomRange(int min, int max, int seed) {
  // Overwrites the shared seed, so later two-argument calls continue from this sequence.
  S().seed = seed;
  return SeedRandomRange(min, max);
}

// Adding 8, a multiple of 4, keeps the remainder non-negative for sums down to -8: direction 1
// with offset -3 gives 6 % 4 = 2.
int MathUtil::AddDirectionIndex(int currDir, int offset) { return (currDir + offset + 8) % 4; }

MathUtil::Vector3 MathUtil::MoveByDirectionIndex(int currDir, float dist) {
  return MoveByDirectionIndex(currDir, Vector3{}, dist);
}

MathUtil::Vector3 MathUtil::MoveByDirectionIndex(int currDir, Vector3 from, float dist) {
  // Indices 0 to 3 mean -z, -x, +z and +x. IsPast uses the same mapping, so the two must change
  // together.
  switch (currDir) {
    case 0: return {from.x, from.y, from.z - dist};
    case 1: return {from.x - dist, from.y, from.z};
    case 2: return {from.x, from.y, from.z + dist};
    case 3: return {from.x + dist, from.y, from.z};
    default: return from;
  }
}

bool MathUtil::IsPast(int dirIndex, Vector3 pos, Vector3 target) {
  // The comparisons are strict: a position level with the target is not yet past it.
  switch (dirIndex) {
    case 0: return pos.z < target.z;
    case 1: return pos.x < target.x;
    case 2: return pos.z > target.z;
    case 3: return pos.x > target.x;
    default: return false;
  }
}

MathUtil::Vector3 MathUtil::CalcPostionOnCircle(float radius, float deg, float cx, float cy) {
  float a = deg * kDeg2Rad;
  return {std::cos(a) * radius + cx, std::sin(a) * radius + cy, 0};
}

// Brings the angle into 0..360 with both ends kept, so 360 is not folded to 0.
float MathUtil::ToPositiveAngle(float angle) {
  while (angle > 360) angle -= 360;
  while (angle < 0) angle += 360;
  return angle;
}

float MathUtil::AngleY(Vector3 a, Vector3 b) {
  // Measures a against a copy of itself with b's height; b.x and b.z are not used. For a = (1,0,0)
  // and b.y = 1 the result is 45 degrees.
  Vector3 w{a.x, b.y, a.z};
  float denom = std::sqrt(a.sqrMagnitude() * w.sqrMagnitude());
  if (denom < 1e-15f) return 0;
  // Rounding can push the quotient just past 1, where acos would return NaN, hence the clamp.
  return std::acos(std::clamp(Vector3::Dot(a, w) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float MathUtil::BetweeenAngle(float a, float b) {
  float d = std::max(a, b) - std::min(a, b);
  // Takes the shorter way round: 350 and 10 differ by 340, which becomes 20. The inputs must be no
  // more than 360 apart.
  return std::min(d, 360 - d);
}

bool MathUtil::IsAngleBetween(float x, float a, float b) {
  // c and d are the signed offsets of a and b from x, wrapped to -180..180. x lies inside the
  // smaller arc when they have opposite signs and differ by less than 180. For x = 0, a = 350 and
  // b = 20 they are -10 and 20, so the result is true; x on either edge gives false.
  float c = std::fmod(std::fmod(a - x + 180, 360.0f) + 360, 360.0f) - 180;
  float d = std::fmod(std::fmod(b - x + 180, 360.0f) + 360, 360.0f) - 180;
  return c * d < 0 && c - d < 180 && c - d > -180;
}

float MathUtil::RoundToNearest(float v, float roundToNearest) {
  // In the default rounding mode ties go to the even multiple, so 2.5 with a step of 1 gives 2.
  return static_cast<float>(std::nearbyint(static_cast<double>(v / roundToNearest))) * roundToNearest;
}

bool MathUtil::IsSame(float a, float b, float threshold) { return std::fabs(a - b) <= threshold; }
bool MathUtil::IsSame(Vector3 a, Vector3 b, float threshold) {
  return IsSame(a.x, b.x, threshold) && IsSame(a.y, b.y, threshold) && IsSame(a.z, b.z, threshold);
}

float MathUtil::CalcJumpDistance(float velocityX, float velocityY, float gravity) {
  // Adds the rise time to the time to fall from the peak height h. Velocities 2 and 10 with
  // gravity 10 give 1 + 1 seconds and a distance of 4.
  float t1 = velocityY / gravity;
  float h = velocityY * t1 - 0.5f * gravity * t1 * t1;
  return (t1 + std::sqrt(2 * h / gravity)) * velocityX;
}

std::vector<MathUtil::Vector3> MathUtil::GetJumpTrajectory(float velocityX, float velocityY, float gravity, int length,
                                                           Vector3 initialPos) {
  if (length < 0) throw ArgumentOutOfRangeError("length", "GetJumpTrajectory: negative length");
  std::vector<Vector3> points(static_cast<size_t>(length));
  for (int i = 0; i < length; i++) {
    // Samples run from t = 0 to t = 1 with both ends included, so a length of 5 steps by 0.25,
    // whatever the flight time.
    float t = static_cast<float>(i) / static_cast<float>(length - 1);
    points[static_cast<size_t>(i)] =
        initialPos + Vector3{velocityX * t, velocityY * t - 0.5f * gravity * t * t, 0};
  }
  return points;
}

float MathUtil::Mean(const std::vector<float>& values) {
  float sum = 0;
  for (float v : values) sum += v;
  // An empty list divides 0 by 0 and yields NaN.
  return sum / static_cast<float>(values.size());
}

float MathUtil::Variance(const std::vector<float>& values, float mean) {
  float sum = 0;
  for (float v : values) sum += (mean - v) * (mean - v);
  // Dividing by n - 1 gives the sample variance: {1, 3} with mean 2 gives 2. A single value equal
  // to the mean yields NaN.
  return sum / (static_cast<float>(values.size()) - 1);
}

float MathUtil::StdDev(float variance) { return std::sqrt(variance); }
float MathUtil::StdDev(const std::vector<float>& values) { return std::sqrt(Variance(values)); }
float MathUtil::StdDev(const std::vector<float>& values, float mean) { return std::sqrt(Variance(values, mean)); }

float MathUtil::Median(const std::vector<float>& values) {
  if (values.empty()) throw OutOfRangeError("Median of an empty list");
  // Sorts a copy, so the caller's order is kept.
  std::vector<float> sorted(values);
  std::sort(sorted.begin(), sorted.end());
  // (n - 1) / 2: the middle for odd counts, the lower middle for even ones.
  return sorted[(sorted.size() - 1) / 2];
}

namespace {
// Wichura, AS 241 (PPND16), single precision.
float Ppnd16(float p) {
  // Evaluates in double and narrows only the result. The central formula covers p from 0.075 to
  // 0.925; outside it, r is built from the smaller tail probability.
  double q = p - 0.5;
  double r;
  double val;
  if (std::fabs(q) <= 0.425) {
    r = 0.180625 - q * q;
    val = q *
          (((((((r * 2509.0809287301226727 + 33430.575583588128105) * r + 67265.770927008700853) * r +
               45921.953931549871457) * r + 13731.693765509461125) * r + 1971.5909503065514427) * r +
            133.14166789178437745) * r + 3.387132872796366608) /
          (((((((r * 5226.4952788528545610 + 28729.085735721942674) * r + 39307.89580009271061) * r +
               21213.794301586595867) * r + 5394.1960214247511077) * r + 687.1870074920579083) * r +
            42.313330701600911252) * r + 1.0);
    return static_cast<float>(val);
  }
  r = q < 0 ? p : 1 - p;
  r = std::sqrt(-std::log(r));
  // The split at 5 corresponds to a tail probability of e^-25, about 1.4e-11.
  if (r <= 5) {
    r -= 1.6;
    val = (((((((r * 7.7454501427834140764e-4 + 0.0227238449892691845833) * r + 0.24178072517745061177) * r +
               1.27045825245236838258) * r + 3.64784832476320460504) * r + 5.7694972214606914055) * r +
            4.6303378461565452959) * r + 1.42343711074968357734) /
          (((((((r * 1.05075007164441684324e-9 + 5.475938084995344946e-4) * r + 0.0151986665636164571966) * r +
               0.14810397642748007459) * r + 0.68976733498510000455) * r + 1.6763848301838038494) * r +
            2.05319162663775882187) * r + 1.0);
  } else {
    r -= 5;
    val = (((((((r * 2.01033439929228813265e-7 + 2.71155556874348757815e-5) * r + 0.0012426609473880784386) * r +
               0.026532189526576123093) * r + 0.29656057182850489123) * r + 1.7848265399172913358) * r +
            5.4637849111641143699) * r + 6.6579046435011037772) /
          (((((((r * 2.04426310338993978564e-15 + 1.4215117583164458887e-7) * r + 1.8463183175100546818e-5) * r +
               7.868691311456132591e-4) * r + 0.0148753612908506148525) * r + 0.13692988092273580531) * r +
            0.59983220655588793769) * r + 1.0);
  }
  // Both tails were computed as the upper one, so the lower tail gets its sign back here.
  if (q < 0) val = -val;
  return static_cast<float>(val);
}
}  // namespace

float MathUtil::NormsInv(float p, float mu, float sigma) {
  if (p < 0 || p > 1) throw ArgumentError("The probality p must be bigger than 0 and smaller than 1");
  if (sigma < 0) throw ArgumentError("The standard deviation sigma must be positive");
  // The ends are handled here because the tail formula would take the logarithm of 0. They are
  // tested before sigma, so p = 0 gives minus infinity even when sigma is 0.
  if (p == 0) return -std::numeric_limits<float>::infinity();
  if (p == 1) return std::numeric_limits<float>::infinity();
  if (sigma == 0) return mu;
  return Ppnd16(p) * sigma + mu;
}

}  // namespace Korvi
