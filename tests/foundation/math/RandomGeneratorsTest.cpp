/*
 * Tests the random generators and the PRNG template that turns their unit-interval draws into
 * ranges, strings, choices and distributions. Generators are checked against known sequences and
 * seeding rules. PRNG mostly runs on a scripted generator, so each result can be traced from a
 * known draw and the number of draws counted.
 */
#include "foundation/math/PRNG.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace Korvi;

namespace {

/// A generator whose draws are scripted, to pin PRNG's arithmetic.
struct FixedGenerator {
  // Must not be empty: the position is taken modulo the size, so the values repeat in a cycle.
  std::vector<float> values;
  size_t next = 0;
  int draws = 0;
  float Next() {
    draws++;
    return values.at(next++ % values.size());
  }
};

TEST(MersenneTwister, SeededWith5489GivesTheReferenceSequence) {
  MersenneTwister mt(5489);
  const std::uint32_t expected[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
  for (std::uint32_t e : expected) EXPECT_EQ(mt.NextUInt(), e);
  // The 10000th output of the reference generator.
  MersenneTwister again(5489);
  // An output this far along also covers the regeneration of the 624-word state, which the first
  // five values don't reach twice.
  std::uint32_t last = 0;
  for (int i = 0; i < 10000; i++) last = again.NextUInt();
  EXPECT_EQ(last, 4123659995u);
}

TEST(Xor128, ZeroStateDrawsZeroForever) {
  Xor128 a;
  // Shifting and xoring zeros gives zero, so this state can never leave itself.
  a.Seed(std::uint32_t{0});
  Xor128 b;
  b.Reset();
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(a.Next(), 0);
    EXPECT_EQ(b.Next(), 0);
  }
}

TEST(Xor128, TextSeedIsTheXorOfItsUtf16Units) {
  // 'a' is 97 and 'b' is 98, and 97 ^ 98 = 3.
  Xor128 text(std::optional<std::string>("ab"));
  Xor128 number(3);
  for (int i = 0; i < 5; i++) EXPECT_EQ(text.Next(), number.Next());

  auto source = std::make_shared<ScriptedRandomSource>();
  // These stand for eight letters drawn from GlobalRandom, codes 65 up to but excluding 91, whose
  // xor becomes the seed. The source only has to be installed while the constructor runs.
  source->ints = {65, 66, 67, 68, 69, 70, 71, 72};
  GlobalRandom::SetSource(source);
  Xor128 empty(std::optional<std::string>(""));
  GlobalRandom::SetSource(nullptr);
  EXPECT_EQ(source->rangeCalls.size(), 8u);
  EXPECT_EQ(source->rangeCalls[0], (std::pair<int, int>{65, 91}));
  Xor128 expected(65 ^ 66 ^ 67 ^ 68 ^ 69 ^ 70 ^ 71 ^ 72);
  EXPECT_EQ(empty.Next(), expected.Next());
}

TEST(XorshiftPlus, SeedingCompoundsTheState) {
  XorshiftPlus g;
  g.Seed(std::uint32_t{3});
  EXPECT_EQ(g.A, 544059u);
  EXPECT_EQ(g.B, 21u);
  // Seeding multiplies the current state instead of replacing it: 544059 * 3 = 1632177 and 21 * 3
  // = 63. Seeding twice with one number therefore doesn't restart the sequence.
  g.Seed(std::uint32_t{3});
  EXPECT_EQ(g.A, 1632177u);
  EXPECT_EQ(g.B, 63u);
  g.Seed(std::uint32_t{0});  // 0 counts as 1
  EXPECT_EQ(g.A, 1632177u);
}

TEST(TextSeeds, EqualTextsGiveEqualSequencesAndNullFails) {
  SystemRandom s1(std::optional<std::string>("cushion")), s2(std::optional<std::string>("cushion"));
  MersenneTwister m1(std::optional<std::string>("cushion")), m2(std::optional<std::string>("cushion"));
  for (int i = 0; i < 5; i++) {
    EXPECT_EQ(s1.Next(), s2.Next());
    EXPECT_EQ(m1.Next(), m2.Next());
  }
  EXPECT_THROW(MersenneTwister(std::optional<std::string>()), ArgumentNullError);
}

TEST(Generators, DrawsLieInTheUnitInterval) {
  SystemRandom s(7);
  MersenneTwister m(7);
  Xor128 x(7);
  XorshiftPlus p(7);
  for (int i = 0; i < 2000; i++) {
    for (float f : {s.Next(), m.Next(), x.Next(), p.Next()}) {
      ASSERT_GE(f, 0.0f);
      // 1 itself is allowed, so code that scales a draw to an index must cope with it.
      ASSERT_LE(f, 1.0f);
    }
  }
}

TEST(PRNG, IntegerRangesAndTheirEdges) {
  // A draw d becomes d * 5 + 1 for the bounds 5 and 1, cut to an integer: 0.5 gives 3.5 and so 3.
  // A draw of 1 would give 6 and is held at 5. After four draws the script starts again at 0.0.
  PRNG<FixedGenerator> r(FixedGenerator{{0.0f, 0.5f, 0.99f, 1.0f}});
  EXPECT_EQ(r.Range(3, 3), 3);
  EXPECT_EQ(r.rnd().draws, 0);
  EXPECT_EQ(r.Range(5, 1), 1);  // 0.0
  EXPECT_EQ(r.Range(5, 1), 3);  // 0.5
  EXPECT_EQ(r.Range(5, 1), 5);  // 0.99
  EXPECT_EQ(r.Range(5, 1), 5);  // a draw of exactly 1 stays on hi
  EXPECT_EQ(r.Range(-2, 2), -2);  // 0.0: lo only at exactly 0
  EXPECT_EQ(r.Range(-2, 2), 0);   // 0.5 * 5 - 2 = 0.5 truncates to 0
}

TEST(PRNG, StringsChoicesAndShuffles) {
  PRNG<FixedGenerator> r(FixedGenerator{{0.0f, 0.999f}});
  EXPECT_EQ(r.RandomString(0), "");
  EXPECT_EQ(r.RandomString(-5), "");
  EXPECT_EQ(r.rnd().draws, 0);
  // One draw per character: 0.0 takes the first available character and 0.999 the last.
  EXPECT_EQ(r.RandomString(2), "a?");
  EXPECT_EQ(std::string(PRNG<FixedGenerator>::AVAILABLE_CHARS).size(), 92u);

  PRNG<FixedGenerator> w(FixedGenerator{{0.5f}});
  EXPECT_EQ(w.Choice({2, 0, 3}, 5), 2);  // r = trunc(0.5 * 6) = 3
  EXPECT_THROW(w.Choice(std::vector<int>{}), OutOfRangeError);
  EXPECT_THROW(w.Choice({0, 0}, 4), OutOfRangeError);

  PRNG<MersenneTwister> m(MersenneTwister(11));
  int swapped = 0;
  for (int i = 0; i < 2000; i++) {
    std::vector<int> v{1, 2};
    m.Shuffle(v);
    swapped += v[0] == 2;
  }
  // A fair shuffle swaps two items about 1000 times in 2000, and the fixed seed keeps the count
  // the same on every run.
  EXPECT_GT(swapped, 850);
  EXPECT_LT(swapped, 1150);
}

TEST(PRNG, TriangularStaysInRangeAndGaussDrawsInPairs) {
  PRNG<MersenneTwister> m(MersenneTwister(3));
  for (int i = 0; i < 1000; i++) {
    float t = m.Triangular(10, 20, 15.0f);
    ASSERT_GE(t, 10);
    ASSERT_LE(t, 20);
  }
  PRNG<FixedGenerator> g(FixedGenerator{{0.25f, 0.5f}});
  g.Gauss(0, 1);
  // Two draws yield two normal values. The second is kept for the next call, which therefore draws
  // nothing.
  EXPECT_EQ(g.rnd().draws, 2);
  float second = g.Gauss(0, 1);
  EXPECT_EQ(g.rnd().draws, 2);
  EXPECT_NEAR(second, std::sqrt(-2 * std::log(0.5f)), 1e-5);  // sin(pi / 2) * g
}

TEST(EngineRandom, SeedingReseedsTheGlobalSource) {
  auto source = std::make_shared<ScriptedRandomSource>();
  source->floats = {0.25f};
  GlobalRandom::SetSource(source);
  EngineRandom e(9);
  // Seeding and drawing both go through GlobalRandom, so other users of that source share its
  // state.
  EXPECT_EQ(e.Next(), 0.25f);
  GlobalRandom::SetSource(nullptr);
  EXPECT_EQ(source->seeds, std::vector<int>{9});
}

}  // namespace
