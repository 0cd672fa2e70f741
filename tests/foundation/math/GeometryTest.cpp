/*
 * Covers triangle, segment and circle tests, the assignment solver and the Poisson disk sampler.
 * The geometry cases concentrate on boundaries, where touching, collinear or zero-length input
 * decides the answer. The solver is compared with worked examples and with a brute-force search,
 * while the sampler is checked by properties its points must have, under a generator with a fixed
 * seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "foundation/math/GeomUtil.h"
#include "foundation/math/LAPSolver.h"
#include "foundation/math/MathUtil.h"
#include "foundation/math/PoissonDiskSampler.h"
#include "foundation/runtime/Errors.h"

using namespace Korvi;
using engine::Vector2;

namespace {

TEST(GeomUtil, PointInTriangleDependsOnVertexOrderOnlyOnEdges) {
  Vector2 t0{0, 0}, t1{1, 0}, t3{0, 1};
  EXPECT_TRUE(GeomUtil::PointInTriangle2D({0.2f, 0.2f}, t0, t1, t3));
  EXPECT_TRUE(GeomUtil::PointInTriangle2D({0.2f, 0.2f}, t0, t3, t1));
  EXPECT_TRUE(GeomUtil::PointInTriangle2D(t0, t0, t1, t3));
  EXPECT_TRUE(GeomUtil::PointInTriangle2D(t0, t0, t3, t1));
  EXPECT_TRUE(GeomUtil::PointInTriangle2D(t1, t0, t1, t3));
  EXPECT_FALSE(GeomUtil::PointInTriangle2D({1, 1}, t0, t1, t3));
  EXPECT_FALSE(GeomUtil::PointInTriangle2D({1, 1}, t0, t3, t1));
  // The midpoint of the edge t0 to t1 counts as inside in one winding and outside in the other.
  // Callers that need edge points must therefore fix the vertex order.
  EXPECT_TRUE(GeomUtil::PointInTriangle2D({0.5f, 0}, t0, t1, t3));
  EXPECT_FALSE(GeomUtil::PointInTriangle2D({0.5f, 0}, t0, t3, t1));
}

TEST(GeomUtil, SegmentIntersections) {
  struct Case {
    Vector2 a1, a2, b1, b2;
    bool hit;
    Vector2 at;
  };
  const Case cases[] = {
      {{0, 0}, {2, 0}, {1, -1}, {1, 1}, true, {1, 0}},     // crossing
      {{0, 0}, {2, 0}, {1, 0}, {3, 0}, true, {1.5f, 0}},   // collinear overlap 1..2
      {{0, 0}, {2, 0}, {3, 0}, {1, 0}, true, {1.5f, 0}},   // the same, reversed
      {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {0, 0}},     // parallel
      {{0, 0}, {1, 0}, {2, 0}, {3, 0}, false, {0, 0}},     // collinear, apart
      {{0, 0}, {1, 0}, {2, -1}, {2, 1}, false, {0, 0}},    // crossing beyond a's end
  };
  for (const auto& c : cases) {
    // Starting from (9, 9) shows that a miss also writes the output, setting it to (0, 0). For a
    // collinear overlap the point is the middle of the shared part: 1..2 gives 1.5.
    Vector2 at{9, 9};
    EXPECT_EQ(GeomUtil::IntersectLineSegments2D(c.a1, c.a2, c.b1, c.b2, at), c.hit);
    EXPECT_EQ(at, c.at);
  }
}

TEST(CollisionUtil, QuadrantsAndHits) {
  // The direction runs from the first point to the second. The positive x axis belongs to quadrant
  // 1 and the positive y axis to quadrant 2, and coincident points count as 1.
  EXPECT_EQ(CollisionUtil::GetQuadrant(0, 0, 1, 0), 1);
  EXPECT_EQ(CollisionUtil::GetQuadrant(0, 0, 0, 1), 2);
  EXPECT_EQ(CollisionUtil::GetQuadrant(0, 0, -1, -1), 3);
  EXPECT_EQ(CollisionUtil::GetQuadrant(0, 0, 1, -1), 4);
  EXPECT_EQ(CollisionUtil::GetQuadrant(2, 2, 2, 2), 1);
  // The distance 2 equals the sum of the radii, so circles that merely touch are no hit.
  EXPECT_FALSE(CollisionUtil::IsHitCircleCircle(0, 0, 1, 2, 0, 1));
  EXPECT_TRUE(CollisionUtil::IsHitCircleCircle(0, 0, 1, 1.9f, 0, 1));
  EXPECT_TRUE(CollisionUtil::IsHitLineCircle({0, 0}, {4, 0}, {2, 0.5f}, 1));
  EXPECT_FALSE(CollisionUtil::IsHitLineCircle({0, 0}, {4, 0}, {6, 0}, 1));
  // A segment of zero length never hits here, even with its point at the circle's centre.
  EXPECT_FALSE(CollisionUtil::IsHitLineCircle({1, 1}, {1, 1}, {1, 1}, 1));
}

TEST(LAPSolver, SolvesTheThreeByThreeExample) {
  std::vector<int> rowsol;
  EXPECT_FLOAT_EQ(LAPSolver::Solve({{4, 1, 3}, {2, 0, 5}, {3, 2, 2}}, rowsol), 5);
  // Entry i is the column given to row i: 1 + 2 + 2 = 5.
  EXPECT_EQ(rowsol, (std::vector<int>{1, 0, 2}));
}

TEST(LAPSolver, PadsNonSquareMatricesWithBig) {
  std::vector<int> sol;
  // The missing third row is filled with cost 10000, so the total is 1 + 2 + 10000 = 10003.
  // Callers with non-square input must expect the filler in the result, and an entry for the added
  // row in sol.
  EXPECT_FLOAT_EQ(LAPSolver::Solve({{1, 5, 9}, {6, 2, 9}}, sol), 10003);
  EXPECT_EQ(sol, (std::vector<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(LAPSolver::Solve({{9, 9}, {5, 2}, {1, 6}}, sol), 10003);
  EXPECT_EQ(sol, (std::vector<int>{2, 1, 0})) << "rows > cols lists the row of each column";
  EXPECT_FLOAT_EQ(LAPSolver::Solve({}, sol), 0);
  // sol still held three entries from the call before, so an empty matrix must clear it.
  EXPECT_TRUE(sol.empty());
  EXPECT_THROW(LAPSolver::Solve({{1, 2}, {3}}, sol), ArgumentError);
}

TEST(LAPSolver, MatchesExhaustiveSearchOnRandomMatrices) {
  std::mt19937 gen(1234);
  std::uniform_int_distribution<int> value(0, 9);  // small values force ties
  for (int trial = 0; trial < 300; trial++) {
    // Sizes cycle through 1..6, which keeps the exhaustive search at 720 permutations or fewer.
    int n = 1 + trial % 6;
    std::vector<std::vector<float>> m(n, std::vector<float>(n));
    for (auto& row : m)
      for (auto& x : row) x = static_cast<float>(value(gen));
    std::vector<int> perm(n);
    // next_permutation visits every ordering only when it starts from the sorted one.
    std::iota(perm.begin(), perm.end(), 0);
    float best = 1e30f;
    do {
      float s = 0;
      for (int i = 0; i < n; i++) s += m[i][perm[i]];
      best = std::min(best, s);
    } while (std::next_permutation(perm.begin(), perm.end()));
    std::vector<int> sol;
    float got = LAPSolver::Solve(m, sol);
    ASSERT_FLOAT_EQ(got, best) << "trial " << trial;
    // Ties allow several best assignments, so sol isn't compared with the permutation found above.
    // It must use each column once and, summed again below, cost the same.
    std::vector<int> sorted(sol);
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < n; i++) ASSERT_EQ(sorted[i], i) << "not a permutation, trial " << trial;
    float check = 0;
    for (int i = 0; i < n; i++) check += m[i][sol[i]];
    ASSERT_FLOAT_EQ(check, best);
  }
}

// The generator is static state shared by all of MathUtil. A fixed seed makes the samples
// repeatable, and TearDown removes it so that later tests don't draw from it.
class PoissonDiskSamplerTest : public ::testing::Test {
 protected:
  void SetUp() override { MathUtil::SetGenerator(std::make_shared<SubtractiveRandom>(77)); }
  void TearDown() override { MathUtil::SetGenerator(nullptr); }
};

// Compares every pair, with a small allowance for float rounding. A failed ASSERT returns from
// this helper only, so the calling test carries on.
void ExpectSpaced(const std::vector<Vector2>& pts, float d) {
  for (size_t i = 0; i < pts.size(); i++)
    for (size_t j = i + 1; j < pts.size(); j++) ASSERT_GE((pts[i] - pts[j]).magnitude(), d * 0.9999f);
}

TEST_F(PoissonDiskSamplerTest, CircleSamplesStayInsideAndApart) {
  auto pts = PoissonDiskSampler::SampleCircle({3, -2}, 5, 1);
  // The lower bound matters because an empty or tiny result would pass the checks below without
  // proving anything.
  EXPECT_GT(pts.size(), 20u);
  for (auto p : pts) EXPECT_LE((p - Vector2{3, -2}).magnitude(), 5.0001f);
  ExpectSpaced(pts, 1);
}

TEST_F(PoissonDiskSamplerTest, RectangleSamplesStayInsideAndApart) {
  auto pts = PoissonDiskSampler::SampleRectangle({0, 0}, {8, 4}, 0.7f);
  EXPECT_GT(pts.size(), 20u);
  for (auto p : pts) {
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, 8);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y, 4);
  }
  ExpectSpaced(pts, 0.7f);
}

TEST_F(PoissonDiskSamplerTest, DegenerateArguments) {
  // With a fourth argument of 0 just one point is returned.
  EXPECT_EQ(PoissonDiskSampler::SampleRectangle({0, 0}, {8, 4}, 1, 0).size(), 1u);
  EXPECT_THROW(PoissonDiskSampler::SampleRectangle({0, 0}, {8, 4}, 0), ArgumentError);
  // The second corner lies left of the first, which is refused like a zero distance.
  EXPECT_THROW(PoissonDiskSampler::SampleRectangle({0, 0}, {-8, 4}, 1), ArgumentError);
}

}  // namespace
