#include "platform/engine/Math.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct EulerCase {
  Vector3 euler;
  Vector3 point;
  Vector3 rotated;
};

// Rotation order z, then x, then y, in a left-handed frame: a positive turn
// about z takes +x to +y, about y takes +z to +x, about x takes +y to +z.
TEST(QuaternionTest, EulerAppliesZThenXThenY) {
  const EulerCase cases[] = {
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
      {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      // z first: +x -> +y, then x: +y -> +z, then y: +z -> +x.
      {{90, 90, 90}, {1, 0, 0}, {1, 0, 0}},
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    Vector3 r = Quaternion::Euler(c.euler) * c.point;
    EXPECT_NEAR(r.x, c.rotated.x, 1e-5f);
    EXPECT_NEAR(r.y, c.rotated.y, 1e-5f);
    EXPECT_NEAR(r.z, c.rotated.z, 1e-5f);
  }
}

TEST(QuaternionTest, EulerAnglesRoundTripsAwayFromGimbalLock) {
  const Vector3 angles[] = {{10, 20, 30}, {350, 5, 180}, {45, 300, 60}, {0, 0, 0}, {80, 170, 10}};
  for (Vector3 e : angles) {
    Quaternion q = Quaternion::Euler(e);
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    EXPECT_TRUE(q == back) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(MathfTest, RoundToIntIsHalfToEven) {
  EXPECT_EQ(Mathf::RoundToInt(0.5f), 0);
  EXPECT_EQ(Mathf::RoundToInt(1.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
  EXPECT_EQ(Mathf::RoundToInt(-0.5f), 0);
  EXPECT_EQ(Mathf::RoundToInt(-1.5f), -2);
}

TEST(MatrixTest, InverseUndoesTrs) {
  Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {2, 3, 4});
  Vector3 p{5, -6, 7};
  Vector3 back = m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p));
  EXPECT_NEAR(back.x, p.x, 1e-4f);
  EXPECT_NEAR(back.y, p.y, 1e-4f);
  EXPECT_NEAR(back.z, p.z, 1e-4f);
}

}  // namespace
