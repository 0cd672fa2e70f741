#pragma once
// Rotation helpers: tolerant equality, the quarter-turn index of a heading,
// snapping and rounding, and the mirrored conversion between the two
// COORDINATE_SYSTEM conventions.

#include "foundation/math/VectorExtension.h"

namespace Korvi {

class QuaternionExtension {
 public:
  /// Component-wise |a.c - b.c| <= threshold; with `abs` the absolute values are
  /// compared, so a rotation and its negation compare equal.
  static bool SafeEquals(Quaternion a, Quaternion b, float threshold, bool abs = false);
  /// Quarter-turn index (0..3) of the heading (y Euler angle).
  static int ToDirIndex(Quaternion r);
  /// The position rule of Vector3Extension::ToDirIndex(v, towards) on the raw
  /// x and z components (kept as the framework has it; it is not a heading test).
  static int ToDirIndex(Quaternion r, Quaternion towards);
  /// The heading in whole degrees, 0..359.
  static int To90Y(Quaternion r);
  /// The heading snapped to a quarter turn; pitch and roll dropped.
  static Quaternion To90(Quaternion r);
  /// Rebuilt from its Euler angles rounded to whole degrees.
  static Quaternion ToRound(Quaternion r);
  /// Component-wise absolute value, not normalised.
  static Quaternion ToAbs(Quaternion r);
  /// toKorvi: Euler (-x, y + 180, z); toNormal: (-x, y - 180, z); other types: r unchanged.
  static Quaternion ToQuaternion(Quaternion r, COORDINATE_SYSTEM type);
  /// The rotation code: "", "1", "2", "3" or the compact code of the Euler angles.
  static std::string ToStringCodeCompact(Quaternion r) { return VectorTextCodes::ToStringCodeCompact(r); }
};

}  // namespace Korvi
