/*
 * Checks the 3x3 matrix for 2D transforms by applying it to points, and its algebra by reading
 * single elements. Results that pass through a rotation are compared with a tolerance, since sine
 * and cosine are inexact in float.
 */
#include "foundation/math/Matrix3x3.h"

#include <gtest/gtest.h>

#include "foundation/runtime/Errors.h"

using namespace Korvi;
using engine::Vector2;

namespace {

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5);
  EXPECT_NEAR(actual.y, expected.y, 1e-5);
}

TEST(Matrix3x3, BuildersApplyToPoints) {
  ExpectNear(Matrix3x3::identity() * Vector2{4, -2}, {4, -2});
  ExpectNear(Matrix3x3::CreateTranslation({2, 3}) * Vector2{1, 1}, {3, 4});
  ExpectNear(Matrix3x3::CreateScale({2, 3}) * Vector2{1, 1}, {2, 3});
  ExpectNear(Matrix3x3::CreateRotation(90) * Vector2{1, 0}, {0, 1});
  // Scale comes before translation: (1 * 2 + 1, 1 * 3 + 2) = (3, 5).
  ExpectNear(Matrix3x3::CreateTRS({1, 2}, 0, {2, 3}) * Vector2{1, 1}, {3, 5});
  engine::Vector3 v = Matrix3x3::CreateTranslation({1, 1}) * engine::Vector3{1, 2, 7};
  EXPECT_FLOAT_EQ(v.z, 7);
}

TEST(Matrix3x3, CompositionAppliesTheLeftOperandFirst) {
  auto t = Matrix3x3::CreateTranslation({1, 0});
  auto s = Matrix3x3::CreateScale({2, 2});
  // The origin moves to (1, 0) and is then doubled to (2, 0). In the other order scaling leaves it
  // at zero, so only the move shows.
  ExpectNear((t * s) * Vector2{0, 0}, {2, 0});
  ExpectNear((s * t) * Vector2{0, 0}, {1, 0});
  auto m = Matrix3x3::CreateTRS({3, -1}, 30, {2, 5});
  auto left = Matrix3x3::identity() * m, right = m * Matrix3x3::identity();
  EXPECT_FLOAT_EQ(left.m01, m.m01);
  EXPECT_FLOAT_EQ(right.m12, m.m12);
}

TEST(Matrix3x3, InverseTransposeAndDeterminant) {
  auto inv = Matrix3x3::CreateScale({2, 4}).Invert();
  EXPECT_FLOAT_EQ(inv.m00, 0.5f);
  EXPECT_FLOAT_EQ(inv.m11, 0.25f);
  EXPECT_FLOAT_EQ(inv.m22, 1);
  auto trs = Matrix3x3::CreateTRS({3, -1}, 30, {2, 5});
  ExpectNear(trs.Invert() * (trs * Vector2{0.5f, 7}), {0.5f, 7});
  // Rotation and translation don't change the area, so the determinant is 2 * 5 = 10.
  EXPECT_NEAR(trs.GetDeterminant(), 10, 1e-5);
  try {
    Matrix3x3::CreateScale({0, 1}).Invert();
    FAIL();
  } catch (const GeneralError& e) {
    EXPECT_STREQ(e.what(), "Can't invert matrix with determinant 0");
  }
  auto t = Matrix3x3(1, 2, 3, 4, 5, 6, 7, 8, 9).Transpose();
  // The constructor takes its elements row by row, so 4 starts out as m10.
  EXPECT_EQ(t.m01, 4);
  EXPECT_EQ(t.m20, 3);
}

}  // namespace

namespace {
TEST(Matrix3x3, TextFormForLogs) {
  EXPECT_EQ(Matrix3x3::identity().ToString(),
            "[Matrix3x3: det=1 m00=1, m01=0, m02=0, m10=0, m11=1, m12=0, m20=0, m21=0, m22=1]");
  // Small numbers use a capital E and a two-digit exponent.
  EXPECT_EQ(Matrix3x3::CreateScale({0.5f, 1e-5f}).ToString(),
            "[Matrix3x3: det=5E-06 m00=0.5, m01=0, m02=0, m10=0, m11=1E-05, m12=0, m20=0, m21=0, m22=1]");
}
}  // namespace
