/*
 * Builds, composes, applies and inverts 2-D affine transforms held as nine floats. The Create
 * functions leave the last row at 0, 0, 1, and the vector products rely on that by not reading it,
 * while composition, determinant, inverse and transpose use all nine elements. Each operation
 * returns a new value and leaves its operands alone.
 */
#include "foundation/math/Matrix3x3.h"

#include <cmath>

#include "foundation/runtime/Errors.h"
#include "foundation/text/NumberFormatter.h"

namespace Korvi {

using engine::Vector2;
using engine::Vector3;

Matrix3x3 Matrix3x3::CreateTranslation(Vector2 t) { return {1, 0, t.x, 0, 1, t.y, 0, 0, 1}; }

Matrix3x3 Matrix3x3::CreateRotation(float rotation) {
  float a = rotation * 0.017453292f;
  float c = std::cos(a), s = std::sin(a);
  return {c, -s, 0, s, c, 0, 0, 0, 1};
}

Matrix3x3 Matrix3x3::CreateScale(Vector2 s) { return {s.x, 0, 0, 0, s.y, 0, 0, 0, 1}; }

// The product translate * rotate * scale written out. With t = (5, 0), 90 degrees and scale (2,
// 1), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2), up to float rounding.
Matrix3x3 Matrix3x3::CreateTRS(Vector2 t, float rotation, Vector2 sc) {
  float a = rotation * 0.017453292f;
  float c = std::cos(a), s = std::sin(a);
  return {sc.x * c, -(s * sc.y), t.x, sc.x * s, sc.y * c, t.y, 0, 0, 1};
}

float Matrix3x3::Get(int row, int col) const {
  const float* e[3][3] = {{&m00, &m01, &m02}, {&m10, &m11, &m12}, {&m20, &m21, &m22}};
  return *e[row][col];
}

Matrix3x3 Matrix3x3::MultiplyMatrix3x3(const Matrix3x3& m1, const Matrix3x3& m2) {
  float r[3][3];
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) {
      float sum = 0;
      // m2 on the left makes m1 act first: a move by (1, 0) as m1 and a scale by 2 as m2 send the
      // origin to (2, 0); swapped factors would give (1, 0).
      for (int k = 0; k < 3; k++) sum += m2.Get(i, k) * m1.Get(k, j);
      r[i][j] = sum;
    }
  return {r[0][0], r[0][1], r[0][2], r[1][0], r[1][1], r[1][2], r[2][0], r[2][1], r[2][2]};
}

Vector2 Matrix3x3::MultiplyVector2(const Matrix3x3& m, Vector2 v) {
  return {m.m00 * v.x + m.m01 * v.y + m.m02, m.m10 * v.x + m.m11 * v.y + m.m12};
}

Vector3 Matrix3x3::MultiplyVector3(const Matrix3x3& m, Vector3 v) {
  Vector2 p = MultiplyVector2(m, Vector2{v.x, v.y});
  return {p.x, p.y, v.z};
}

float Matrix3x3::GetDeterminant() const {
  return m00 * (m11 * m22 - m12 * m21) - m01 * (m10 * m22 - m12 * m20) + m02 * (m10 * m21 - m11 * m20);
}

Matrix3x3 Matrix3x3::Invert() const {
  float det = GetDeterminant();
  // NaN does not equal 0, so a NaN determinant passes this test and fills the result with NaN.
  if (det == 0) throw GeneralError("Can't invert matrix with determinant 0");
  float r = 1 / det;
  return {r * (m11 * m22 - m21 * m12), r * (m21 * m02 - m22 * m01), r * (m12 * m01 - m11 * m02),
          r * (m12 * m20 - m22 * m10), r * (m22 * m00 - m20 * m02), r * (m10 * m02 - m12 * m00),
          r * (m21 * m10 - m11 * m20), r * (m20 * m01 - m21 * m00), r * (m11 * m00 - m10 * m01)};
}

Matrix3x3 Matrix3x3::Transpose() const { return {m00, m10, m20, m01, m11, m21, m02, m12, m22}; }

std::string Matrix3x3::ToString() const {
  auto g = [](float f) { return NumberFormatter::Format(f, {}, Culture::Invariant()); };
  return "[Matrix3x3: det=" + g(GetDeterminant()) + " m00=" + g(m00) + ", m01=" + g(m01) + ", m02=" + g(m02) +
         ", m10=" + g(m10) + ", m11=" + g(m11) + ", m12=" + g(m12) + ", m20=" + g(m20) + ", m21=" + g(m21) +
         ", m22=" + g(m22) + "]";
}

}  // namespace Korvi
