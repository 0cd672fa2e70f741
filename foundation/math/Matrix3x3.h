#pragma once
// A 2-D affine transform as a 3x3 float matrix acting on column vectors (x, y, 1).
// The linear part is the upper-left 2x2 block and the translation is (m02, m12).

#include <string>

#include "platform/engine/Math.h"

namespace Korvi {

struct Matrix3x3 {
  float m00 = 0, m01 = 0, m02 = 0;
  float m10 = 0, m11 = 0, m12 = 0;
  float m20 = 0, m21 = 0, m22 = 0;

  Matrix3x3() = default;
  Matrix3x3(float a00, float a01, float a02, float a10, float a11, float a12, float a20, float a21, float a22)
      : m00(a00), m01(a01), m02(a02), m10(a10), m11(a11), m12(a12), m20(a20), m21(a21), m22(a22) {}

  static Matrix3x3 identity() { return {1, 0, 0, 0, 1, 0, 0, 0, 1}; }
  static Matrix3x3 CreateTranslation(engine::Vector2 translation);
  /// Counter-clockwise for positive degrees with x right and y up.
  static Matrix3x3 CreateRotation(float rotation);
  static Matrix3x3 CreateScale(engine::Vector2 scale);
  /// Translate * rotate * scale: the scale is applied first.
  static Matrix3x3 CreateTRS(engine::Vector2 translation, float rotation, engine::Vector2 scale);

  /// The composition that applies m1 first and then m2: the product m2 . m1,
  /// so that (m1 * m2) * v transforms v by m1 and then by m2.
  static Matrix3x3 MultiplyMatrix3x3(const Matrix3x3& m1, const Matrix3x3& m2);
  static engine::Vector2 MultiplyVector2(const Matrix3x3& m, engine::Vector2 v);
  /// The 2-D result for (x, y); z passes through unchanged.
  static engine::Vector3 MultiplyVector3(const Matrix3x3& m, engine::Vector3 v);
  friend Matrix3x3 operator*(const Matrix3x3& m1, const Matrix3x3& m2) { return MultiplyMatrix3x3(m1, m2); }
  friend engine::Vector2 operator*(const Matrix3x3& m, engine::Vector2 v) { return MultiplyVector2(m, v); }
  friend engine::Vector3 operator*(const Matrix3x3& m, engine::Vector3 v) { return MultiplyVector3(m, v); }

  float GetDeterminant() const;
  /// Throws Korvi::GeneralError "Can't invert matrix with determinant 0" when
  /// the determinant is exactly 0; a tiny one inverts to huge elements.
  Matrix3x3 Invert() const;
  Matrix3x3 Transpose() const;
  /// "[Matrix3x3: det=... m00=..., ...]" with floats in the general number form.
  std::string ToString() const;

  float Get(int row, int col) const;
};

}  // namespace Korvi
