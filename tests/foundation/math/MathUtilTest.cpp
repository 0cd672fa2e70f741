/*
 * Tests MathUtil's random draws, angle helpers, statistics and jump path, along with the range
 * types and GlobalRandom. Two random streams are involved: MathUtil's own generator, and the
 * global source that GetRandom reseeds from a millisecond clock. The fixture replaces both with
 * scripted versions, so a test queues the numbers to be drawn, calls the function, then checks the
 * result and how many draws it used.
 */
#include "foundation/math/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "foundation/runtime/Errors.h"

using namespace Korvi;

namespace {

// The generator, clock and global source are static, so whatever a test installs outlives it
// unless TearDown resets all three. The fixture keeps its own shared pointers to queue values and
// read back the recorded calls.
class MathUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rnd = std::make_shared<ScriptedSeededRandom>();
    MathUtil::SetGenerator(rnd);
    global = std::make_shared<ScriptedRandomSource>();
    GlobalRandom::SetSource(global);
  }
  void TearDown() override {
    MathUtil::SetGenerator(nullptr);
    MathUtil::SetMillisecondClock({});
    GlobalRandom::SetSource(nullptr);
  }
  std::shared_ptr<ScriptedSeededRandom> rnd;
  std::shared_ptr<ScriptedRandomSource> global;
};

TEST_F(MathUtilTest, RandomRangeIsInclusiveInEitherOrderAndEqualBoundsDrawNothing) {
  EXPECT_EQ(MathUtil::RandomRange(5, 5), 5);
  // Draw counts are part of the contract: an extra draw would shift every later number of a seeded
  // sequence.
  EXPECT_EQ(rnd->draws, 0);

  // Scripted draws are checked against [lo, hi + 1), so hi itself must be allowed.
  rnd->ints = {7, 3};
  EXPECT_EQ(MathUtil::RandomRange(7, 3), 7);
  EXPECT_EQ(MathUtil::RandomRange(3, 7), 3);
  // The exclusive upper limit would be 2147483647 + 1, which doesn't fit an int, so the call must
  // be refused.
  EXPECT_THROW(MathUtil::RandomRange(0, 2147483647), ArgumentError);
}

TEST_F(MathUtilTest, RandomRangeCoversBothBoundsWithTheRealGenerator) {
  MathUtil::SetGenerator(std::make_shared<SubtractiveRandom>(42));
  std::map<int, int> seen;
  for (int i = 0; i < 2000; i++) seen[MathUtil::RandomRange(7, 3)]++;
  // 3..7 holds five values. std::map sorts its keys, so the first and last are the lowest and
  // highest number drawn.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen.begin()->first, 3);
  EXPECT_EQ(seen.rbegin()->first, 7);
}

TEST_F(MathUtilTest, RandomRangeFloatAndBoolSkipTheDrawWhereTheyNeedNone) {
  EXPECT_EQ(MathUtil::RandomRangeFloat(2, 2), 2);
  EXPECT_FALSE(MathUtil::RandomBool(0));
  EXPECT_FALSE(MathUtil::RandomBool(-1));
  EXPECT_EQ(rnd->draws, 0);

  // With bounds 3 and 1 swapped into order, a draw d gives 1 + 2d: 0.0 gives 1, 0.5 gives 2 and
  // 0.999999 nearly 3. The last 0.5 is for RandomBool.
  rnd->doubles = {0.0, 0.5, 0.999999, 0.5};
  EXPECT_FLOAT_EQ(MathUtil::RandomRangeFloat(3, 1), 1);
  EXPECT_FLOAT_EQ(MathUtil::RandomRangeFloat(3, 1), 2);
  EXPECT_NEAR(MathUtil::RandomRangeFloat(3, 1), 3, 1e-5);
  EXPECT_TRUE(MathUtil::RandomBool(1));
}

TEST_F(MathUtilTest, WeightedChoiceFollowsTheRunningSumWithTheDrawFirst) {
  struct Case {
    std::vector<int> weight;
    int max;
    int r;
    int expected;
  };
  const Case cases[] = {
      {{0, 5, 0}, 100, 37, 1},  // the only positive weight, though r is drawn
      {{2, 0, 3}, 5, 0, 0}, {{2, 0, 3}, 5, 1, 0}, {{2, 0, 3}, 5, 2, 2},
      {{2, 0, 3}, 5, 4, 2}, {{2, 0, 3}, 5, 5, 2},  // r == total falls to the last entry
      {{1, 1}, 2, 0, 0},   {{1, 1}, 2, 1, 1},      {{1, 1}, 2, 2, 1},
  };
  // Weights {2, 0, 3} have running sums 2, 2, 5, and the first sum above r wins. r = 1 picks index
  // 0, and r = 2 skips the zero weight and picks index 2.
  for (const auto& c : cases) {
    rnd->ints = {c.r};
    EXPECT_EQ(MathUtil::RandomChoice(c.weight, c.max), c.expected) << "r=" << c.r;
    // An empty queue proves that the draw was made, even where a single positive weight leaves no
    // choice.
    EXPECT_TRUE(rnd->ints.empty());
  }
  rnd->ints = {0};
  EXPECT_THROW(MathUtil::RandomChoice(std::vector<int>{0, -1}, 3), OutOfRangeError);
  EXPECT_TRUE(rnd->ints.empty());  // drawn before failing
  EXPECT_THROW(MathUtil::RandomChoice(std::vector<int>{}), OutOfRangeError);
}

TEST_F(MathUtilTest, GetRandomReseedsTheGlobalSourceWithTheMillisecond) {
  MathUtil::SetMillisecondClock([] { return 417; });
  global->ints = {12};
  EXPECT_EQ(MathUtil::GetRandom(0, 100), 12);
  // The clock's value must reach the source as its seed, followed by a draw with the bounds
  // unchanged.
  ASSERT_EQ(global->seeds, std::vector<int>{417});
  EXPECT_EQ(global->rangeCalls.back(), (std::pair<int, int>{0, 100}));
}

TEST_F(MathUtilTest, GetRandomAgreesWithinOneMillisecondOnTheDefaultSource) {
  // Swaps the scripted source for the default one, since only a real generator shows that equal
  // seeds give equal numbers. Two calls within one millisecond therefore return the same result.
  GlobalRandom::SetSource(nullptr);
  MathUtil::SetMillisecondClock([] { return 5; });
  int first = MathUtil::GetRandom(0, 100);
  EXPECT_EQ(MathUtil::GetRandom(0, 100), first);
}

TEST_F(MathUtilTest, GetRandomBagPicksOffsetIndicesAndRejectsAnEmptyBag) {
  MathUtil::SetMillisecondClock([] { return 1; });
  // Rates {2, 0, 1} make the bag [5, 5, 7].
  global->ints = {0, 1, 2};
  // Each index enters the bag as often as its rate says, shifted by the offset 5, so index 2
  // appears as 7. The draw picks a position in 0..2, with the upper bound 3 excluded.
  EXPECT_EQ(MathUtil::GetRandom({2, 0, 1}, 5), 5);
  EXPECT_EQ(MathUtil::GetRandom({2, 0, 1}, 5), 5);
  EXPECT_EQ(MathUtil::GetRandom({2, 0, 1}, 5), 7);
  EXPECT_EQ(global->rangeCalls.back(), (std::pair<int, int>{0, 3}));
  // Zero and negative rates add nothing, which leaves no position to draw.
  EXPECT_THROW(MathUtil::GetRandom(std::vector<int>{0, -2}, 0), OutOfRangeError);
}

TEST_F(MathUtilTest, SeedRandomRangeStaysInRangeLongAfterThe32BitProductWouldWrap) {
  // The third argument sets the seed, and the calls in the loop continue from the state left
  // behind.
  EXPECT_EQ(MathUtil::SeedRandomRange(0, 9, 6), 4);
  EXPECT_EQ(MathUtil::seed(), 105103);
  for (int i = 0; i < 500; i++) {
    int v = MathUtil::SeedRandomRange(0, 9);
    ASSERT_GE(v, 0) << "draw " << i;
    ASSERT_LE(v, 9) << "draw " << i;
    // A negative state would lead to results below the lower bound, so the seed is checked after
    // every draw.
    ASSERT_GE(MathUtil::seed(), 0);
  }
}

TEST_F(MathUtilTest, DirectionAndAngleTables) {
  EXPECT_EQ(MathUtil::AddDirectionIndex(3, 1), 0);
  EXPECT_EQ(MathUtil::AddDirectionIndex(0, -1), 3);
  // A delta of -9 is expected to give -1, so results aren't confined to 0..3 for large negative
  // steps.
  EXPECT_EQ(MathUtil::AddDirectionIndex(0, -9), -1);
  EXPECT_EQ(MathUtil::MoveByDirectionIndex(1, 2), (engine::Vector3{-2, 0, 0}));
  // An index outside the four directions leaves the position as it was, and IsPast answers false
  // for one.
  EXPECT_EQ(MathUtil::MoveByDirectionIndex(7, {1, 2, 3}, 2), (engine::Vector3{1, 2, 3}));
  EXPECT_TRUE(MathUtil::IsPast(2, {0, 0, 5}, {0, 0, 4}));
  EXPECT_FALSE(MathUtil::IsPast(9, {0, 0, 5}, {0, 0, 4}));
  EXPECT_FLOAT_EQ(MathUtil::ToPositiveAngle(-30), 330);
  // 720 comes back as 360, not 0.
  EXPECT_FLOAT_EQ(MathUtil::ToPositiveAngle(720), 360);
  EXPECT_FLOAT_EQ(MathUtil::BetweeenAngle(350, 10), 20);
  EXPECT_TRUE(MathUtil::IsAngleBetween(0, 350, 10));
  EXPECT_FALSE(MathUtil::IsAngleBetween(180, 350, 10));
  // Halves go to the even multiple: 2.5 becomes 2, while 7.5 / 5 = 1.5 becomes 2, hence 10.
  EXPECT_FLOAT_EQ(MathUtil::RoundToNearest(2.5f, 1), 2);
  EXPECT_FLOAT_EQ(MathUtil::RoundToNearest(7.5f, 5), 10);
  EXPECT_NEAR(MathUtil::AngleY({1, 1, 0}, {0, 0, 0}), 45, 1e-4);
  EXPECT_FLOAT_EQ(MathUtil::AngleY({0, 0, 0}, {0, 1, 0}), 0);
}

TEST_F(MathUtilTest, StatisticsAndMedianOfSmallLists) {
  struct Case {
    std::vector<float> values;
    float median;
  };
  // An even count takes the lower of the two middle values rather than their average, so {4, 1, 3,
  // 2} gives 2.
  const Case cases[] = {
      {{4}, 4}, {{3, 1}, 1}, {{9, 1, 5}, 5}, {{4, 1, 3, 2}, 2}, {{5, 1, 4, 2, 3}, 3}, {{9, 8, 7, 6, 5, 4, 3, 2, 1}, 5},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(MathUtil::Median(c.values), c.median) << c.values.size();
  EXPECT_THROW(MathUtil::Median({}), OutOfRangeError);
  std::vector<float> v{3, 1, 2};
  MathUtil::Median(v);
  EXPECT_EQ(v, (std::vector<float>{3, 1, 2}));  // the input is not sorted

  EXPECT_FLOAT_EQ(MathUtil::Mean({1, 2, 3, 6}), 3);
  // The squared distances from the mean 3 add up to 4 + 1 + 0 + 9 = 14, divided by n - 1 = 3. A
  // single value therefore divides zero by zero and gives NaN.
  EXPECT_FLOAT_EQ(MathUtil::Variance({1, 2, 3, 6}), 14.0f / 3);
  EXPECT_TRUE(std::isnan(MathUtil::Mean({})));
  EXPECT_TRUE(std::isnan(MathUtil::Variance({5})));
}

TEST_F(MathUtilTest, NormsInvChecksItsArgumentsAndHitsKnownQuantiles) {
  EXPECT_FLOAT_EQ(MathUtil::NormsInv(0.5f, 3, 2), 3);
  EXPECT_EQ(MathUtil::NormsInv(0, 0, 1), -INFINITY);
  EXPECT_EQ(MathUtil::NormsInv(1, 0, 1), INFINITY);
  // A deviation of 0 yields the mean whatever the probability.
  EXPECT_FLOAT_EQ(MathUtil::NormsInv(0.3f, 7, 0), 7);
  EXPECT_NEAR(MathUtil::NormsInv(0.975f, 0, 1), 1.959964, 1e-5);
  EXPECT_NEAR(MathUtil::NormsInv(0.025f, 0, 1), -1.959964, 1e-5);
  EXPECT_NEAR(MathUtil::NormsInv(1e-7f, 0, 1), -5.199338, 1e-4);  // far tail
  try {
    MathUtil::NormsInv(1.2f, 0, 1);
    // FAIL returns from the test, so a call that doesn't throw can't slip through. The message is
    // compared character by character, so its exact wording must be kept.
    FAIL();
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "The probality p must be bigger than 0 and smaller than 1");
  }
  try {
    MathUtil::NormsInv(0.5f, 0, -1);
    FAIL();
  } catch (const ArgumentError& e) {
    EXPECT_STREQ(e.what(), "The standard deviation sigma must be positive");
  }
}

TEST_F(MathUtilTest, JumpTrajectoryRunsTimeFromZeroToOne) {
  // Speeds 2 across and 4 up under gravity 8 give a flight time of 2 * 4 / 8 = 1. The three points
  // lie at times 0, 0.5 and 1, with the peak at 4 * 0.5 - 4 * 0.25 = 1, all shifted by the start
  // (1, 0, 0).
  auto points = MathUtil::GetJumpTrajectory(2, 4, 8, 3, {1, 0, 0});
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0], (engine::Vector3{1, 0, 0}));
  EXPECT_EQ(points[1], (engine::Vector3{2, 1, 0}));
  EXPECT_EQ(points[2], (engine::Vector3{3, 0, 0}));
  EXPECT_TRUE(MathUtil::GetJumpTrajectory(1, 1, 1, 0).empty());
  EXPECT_FLOAT_EQ(MathUtil::CalcJumpDistance(2, 4, 8), 2);
}

TEST(RangeTypes, LengthMovesOnlyTheEnd) {
  RangeInt r(3, 8);
  EXPECT_EQ(r.length(), 5);
  // The end becomes 3 + 2 = 5, and the start stays.
  r.set_length(2);
  EXPECT_EQ(r.start, 3);
  EXPECT_EQ(r.end, 5);
  RangeFloat f(1, 2.5f);
  EXPECT_FLOAT_EQ(f.length(), 1.5f);
}

TEST(GlobalRandomSource, DefaultSourceRepeatsAfterReseedAndStaysInRange) {
  GlobalRandom::SetSource(nullptr);
  GlobalRandom::InitState(99);
  int a = GlobalRandom::Range(0, 1000);
  float fa = GlobalRandom::value();
  // Repeating the sequence requires the same calls in the same order, here an integer and then a
  // float.
  GlobalRandom::InitState(99);
  EXPECT_EQ(GlobalRandom::Range(0, 1000), a);
  EXPECT_EQ(GlobalRandom::value(), fa);
  for (int i = 0; i < 1000; i++) {
    int v = GlobalRandom::Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    float f = GlobalRandom::value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(GlobalRandom::Range(4, 4), 4);
  // The span between these bounds exceeds the int range, so the width can't be computed in int.
  // The minimum is written as a subtraction because 2147483648 isn't an int literal.
  EXPECT_EQ(GlobalRandom::Range(-2147483647 - 1, 2147483647) < 2147483647, true);
}

}  // namespace
