/*
 * Tests the helpers for vectors, quaternions, planes and bounds. Several rules recur across them:
 * halves round to the even neighbour, headings become indices 0..3 in steps of 90 degrees, and a
 * coordinate system argument mirrors rotations. The vector and quaternion versions are checked
 * with similar angles, so a change to one rounding or heading rule has to be made in both.
 */
#include "foundation/math/VectorExtension.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <list>

#include "foundation/math/PlaneExtension.h"
#include "foundation/math/QuaternionExtension.h"

using namespace Korvi;

namespace {

TEST(VectorExtension, ReductionsOverArraysListsAndViews) {
  std::array<Vector2, 2> arr{Vector2{3, 1}, Vector2{2, 5}};
  std::list<Vector2> lst(arr.begin(), arr.end());
  // Each component is reduced by itself, so the result (2, 1) needn't be one of the inputs.
  EXPECT_EQ(Vector2Extension::Min(arr), (Vector2{2, 1}));
  EXPECT_EQ(Vector2Extension::Max(lst), (Vector2{3, 5}));
  EXPECT_EQ(Vector2Extension::Avg(arr), (Vector2{2.5f, 3}));
  EXPECT_EQ(Vector2Extension::Sum(lst), (Vector2{5, 6}));

  std::vector<Vector3Int> ints{{1, 9, -2}, {4, -3, 0}};
  EXPECT_EQ(Vector3Extension::Min(ints), (Vector3Int{1, -3, -2}));
  EXPECT_EQ(Vector3Extension::Max(ints), (Vector3Int{4, 9, 0}));
  // The view creates its vectors on the fly, so the reductions must accept ranges whose elements
  // are temporaries.
  auto doubled = ints | std::views::transform([](Vector3Int v) { return Vector3{float(v.x), float(v.y), float(v.z)}; });
  EXPECT_EQ(Vector3Extension::Sum(doubled), (Vector3{5, 6, -2}));
  EXPECT_EQ(Vector3Extension::Avg(doubled), (Vector3{2.5f, 3, -1}));
}

TEST(VectorExtension, EmptyReductionsFailOrGiveZeroOrNaN) {
  std::vector<Vector2> none;
  EXPECT_THROW(Vector2Extension::Min(none), OutOfRangeError);
  EXPECT_THROW(Vector3Extension::Max(std::vector<Vector3>{}), OutOfRangeError);
  EXPECT_EQ(Vector2Extension::Sum(none), (Vector2{0, 0}));
  // Zero divided by a count of zero gives NaN in both components, so Avg doesn't throw as Min
  // does.
  Vector2 avg = Vector2Extension::Avg(none);
  EXPECT_TRUE(std::isnan(avg.x) && std::isnan(avg.y));
}

TEST(VectorExtension, ToleranceAndRoundingRules) {
  // The tolerance is compared with the squared length, 9 + 16 = 25, and the limit itself still
  // counts as zero.
  EXPECT_TRUE(Vector2Extension::IsZero({3, 4}, 25));
  EXPECT_FALSE(Vector2Extension::IsZero({3, 4}, 24.9f));
  EXPECT_TRUE(Vector3Extension::SafeEquals({1, 2, 3}, {1.05f, 2, 2.95f}, 0.1f));
  EXPECT_FALSE(Vector3Extension::SafeEquals({1, 2, 3}, {1, 2, 3.2f}, 0.1f));
  // 2.5 goes down to 2 and -1.5 to -2, both even. The integer conversions below follow the same
  // rule.
  EXPECT_EQ(Vector2Extension::ToRound({2.5f, -1.5f}), (Vector2{2, -2}));
  EXPECT_EQ(Vector2Extension::ToIntVector2I({0.5f, 1.5f}), (Vector2Int{0, 2}));
  EXPECT_EQ(Vector3Extension::ToIntVector3I({-2.5f, 3.5f, 0.49f}), (Vector3Int{-2, 4, 0}));
  EXPECT_EQ(Vector3Extension::ToPositive({-30, 400, 0}), (Vector3{330, 40, 0}));
  EXPECT_EQ(Vector2Extension::XZ({3, 4}, 7), (Vector3{3, 7, 4}));
  EXPECT_FLOAT_EQ(Vector3Extension::DistanceSquared({1, 2, 3}, {2, 4, 6}), 14);
}

TEST(VectorExtension, ToDirIndexOfYawsRoundsHalvesToEven) {
  struct Case {
    float yaw;
    int index;
  };
  // The yaw is divided by 90 and rounded: 45 gives 0.5 and so 0, 135 gives 1.5 and so 2, 225 gives
  // 2.5 and also 2. 315 gives 3.5, rounds to 4 and wraps to 0. The expected -1 for -800 shows that
  // a yaw several turns below zero doesn't end up in 0..3.
  const Case cases[] = {{0, 0},   {90, 1},    {180, 2},  {270, 3}, {-90, 3},  {44.6f, 0}, {45, 0},
                        {135, 2}, {225, 2},   {269.6f, 3}, {315, 0}, {359.6f, 0}, {-800, -1}, {405, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Vector3Extension::ToDirIndex(Vector3{0, c.yaw, 0}), c.index) << c.yaw;
    EXPECT_EQ(Vector2Extension::ToDirIndex(Vector2{0, c.yaw}), c.index) << c.yaw;
  }
  EXPECT_EQ(Vector3Extension::To90Y({0, -90.4f, 0}), 270);
}

TEST(VectorExtension, ToDirIndexTowardsAPosition) {
  struct Case {
    Vector3 v, towards;
    int index;
  };
  // The index describes where v lies as seen from the second point: 0 for larger z, 1 for larger
  // x, 2 for smaller z and 3 for smaller x. Equal points give 2, and a difference on both axes
  // gives -1.
  const Case cases[] = {{{1, 0, 5}, {1, 0, 2}, 0}, {{1, 0, 2}, {1, 0, 2}, 2}, {{1, 0, -1}, {1, 0, 2}, 2},
                        {{4, 0, 2}, {1, 0, 2}, 1}, {{-4, 0, 2}, {1, 0, 2}, 3}, {{4, 0, 3}, {1, 0, 2}, -1}};
  for (const auto& c : cases) EXPECT_EQ(Vector3Extension::ToDirIndex(c.v, c.towards), c.index);
}

TEST(VectorExtension, RotationsFollowTheEngineEulerConvention) {
  Quaternion q = Vector3Extension::ToQuaternion(Vector3{10, 20, 30});
  EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30));
  EXPECT_TRUE(Vector3Extension::To90(Vector3{5, 100, 7}) == Quaternion::Euler(0, 90, 0));
  // Changing systems negates the pitch and turns the yaw by half a circle, adding 180 one way (20
  // to 200) and subtracting it the other (20 to -160). The roll stays. An enum value outside the
  // known ones leaves the angles alone.
  EXPECT_TRUE(Vector3Extension::ToQuaternion(Vector3{10, 20, 30}, COORDINATE_SYSTEM::toKorvi) ==
              Quaternion::Euler(-10, 200, 30));
  EXPECT_TRUE(Vector2Extension::ToQuaternion(Vector2{10, 20}, COORDINATE_SYSTEM::toNormal) ==
              Quaternion::Euler(-10, -160, 0));
  EXPECT_TRUE(Vector2Extension::ToQuaternion(Vector2{10, 20}, static_cast<COORDINATE_SYSTEM>(5)) ==
              Quaternion::Euler(10, 20, 0));
  // Only y is replaced, by the yaw of the direction from the third argument to the first. The x
  // and z of the second argument pass through.
  Vector3 look = Vector3Extension::LookRotationY({0, 0, 0}, {7, 0, 9}, {-1, 0, 0});  // looks along +x
  EXPECT_FLOAT_EQ(look.x, 7);
  EXPECT_NEAR(look.y, 90, 1e-3);
  EXPECT_FLOAT_EQ(look.z, 9);
}

TEST(QuaternionExtension, EqualityHeadingsAndMirroring) {
  // b is a with every sign flipped, which is the same rotation. The last argument decides whether
  // that counts as equal.
  Quaternion a{0, 0.7071f, 0, 0.7071f}, b{0, -0.7071f, 0, -0.7071f};
  EXPECT_TRUE(QuaternionExtension::SafeEquals(a, b, 0, true));
  EXPECT_FALSE(QuaternionExtension::SafeEquals(a, b, 0, false));

  Quaternion y90 = Quaternion::Euler(0, 90, 0);
  EXPECT_EQ(QuaternionExtension::ToDirIndex(y90), 1);
  EXPECT_EQ(QuaternionExtension::To90Y(y90), 90);
  EXPECT_TRUE(QuaternionExtension::To90(y90) == y90);
  EXPECT_TRUE(QuaternionExtension::To90(Quaternion::Euler(0, 44.4f, 0)) == Quaternion::identity());
  // 46 degrees rounds to a quarter turn, and pitch and roll are dropped.
  EXPECT_TRUE(QuaternionExtension::To90(Quaternion::Euler(20, 46, 5)) == y90);
  EXPECT_EQ(QuaternionExtension::ToDirIndex(Quaternion::Euler(0, 359.6f, 0)), 0);

  EXPECT_TRUE(QuaternionExtension::ToQuaternion(Quaternion::identity(), COORDINATE_SYSTEM::toKorvi) ==
              Quaternion::Euler(0, 180, 0));
  Quaternion same = QuaternionExtension::ToQuaternion(y90, COORDINATE_SYSTEM::normal);
  // The components are compared exactly, because without a change of system the quaternion must
  // not take a detour through Euler angles that would round it.
  EXPECT_EQ(same.y, y90.y);
  EXPECT_EQ(same.w, y90.w);
  EXPECT_TRUE(QuaternionExtension::ToRound(Quaternion::Euler(10.4f, 20.6f, 0)) == Quaternion::Euler(10, 21, 0));
  Quaternion abs = QuaternionExtension::ToAbs({-0.5f, 0.5f, -0.5f, -0.5f});
  EXPECT_EQ(abs.x, 0.5f);
  EXPECT_EQ(abs.w, 0.5f);
}

TEST(PlaneExtension, RayHitsOnlyInFrontOfItsOrigin) {
  Plane ground{{0, 1, 0}, 0};
  struct Case {
    Vector3 direction;
    bool hit;
    Vector3 point;
  };
  const Case cases[] = {{{0, -1, 0}, true, {0, 0, 0}}, {{0, 1, 0}, false, {0, 0, 0}}, {{1, 0, 0}, false, {0, 0, 0}}};
  for (const auto& c : cases) {
    // The preset value shows that a miss overwrites the point with zero. The misses are a ray
    // pointing away from the plane and one parallel to it.
    Vector3 p{9, 9, 9};
    EXPECT_EQ(PlaneExtension::RayIntersectionPoint(ground, Ray({0, 5, 0}, c.direction), p), c.hit);
    EXPECT_EQ(p, c.point);
  }
}

TEST(PlaneExtension, FlattenedAcceptsAnyNormalLengthAndIgnoresAZeroOne) {
  // The normal is two units long, yet exactly the y part is removed, so its length must cancel
  // out. A zero normal has no direction and leaves the vector as it was.
  EXPECT_EQ(PlaneExtension::Flattened({1, 2, 3}, {0, 2, 0}), (Vector3{1, 0, 3}));
  EXPECT_EQ(PlaneExtension::Flattened({1, 2, 3}, {0, 0, 0}), (Vector3{1, 2, 3}));
  EXPECT_EQ(PlaneExtension::FlatX({1, 2, 3}), (Vector3{0, 2, 3}));
  EXPECT_EQ(PlaneExtension::FlatZ({1, 2, 3}), (Vector3{1, 2, 0}));
}

TEST(BoundsExtension, SidesMeasureTopAsTheSmallerY) {
  engine::Bounds b;
  b.SetMinMax({-1, -2, 0}, {3, 4, 1});
  // Y grows downwards here, as on a screen, so the top is the minimum.
  EXPECT_FLOAT_EQ(BoundsExtension::Top(b), -2);
  EXPECT_FLOAT_EQ(BoundsExtension::Bottom(b), 4);
  EXPECT_FLOAT_EQ(BoundsExtension::Left(b), -1);
  EXPECT_FLOAT_EQ(BoundsExtension::Right(b), 3);
}

}  // namespace

namespace {
TEST(VectorExtension, TextCodesUnderTheFrameworkNames) {
  // A zero component is left out but its separator stays, so the position of the others can still
  // be read.
  EXPECT_EQ(Vector3Extension::ToStringCodeCompact({1.234f, 0, -0.5f}, ",", true), "1.234,,-0.5");
  EXPECT_EQ(Vector2Extension::ToStringCodeRound({2.5f, 3.5f}, ","), "2,4");
  // A yaw of 90 degrees is written as 1, the same number ToDirIndex gives for it.
  EXPECT_EQ(QuaternionExtension::ToStringCodeCompact(Quaternion::Euler(0, 90, 0)), "1");
  EXPECT_EQ(QuaternionExtension::ToStringCodeCompact(Quaternion::identity()), "");
}
}  // namespace
