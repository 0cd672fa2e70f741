/*
 * Implements the out-of-line vector helpers on top of a few shared routines for rounding, wrapping
 * angles and building rotations. The 2-D and 3-D classes pass their components to the same
 * vector_detail functions, so both follow one set of rounding and mirroring rules. Heading helpers
 * read y as yaw in degrees, reduce it to a quarter-turn index and multiply by 90 to get the
 * snapped rotation.
 */
#include "foundation/math/VectorExtension.h"

#include <cmath>

#include "foundation/runtime/Checked.h"

namespace Korvi {
namespace {

// Adding two turns first makes angles down to -720 come out non-negative, since fmod keeps the
// sign of its dividend: -90 becomes 630, then 270, but -800 gives -80.
float PositiveRemainder(float c) { return std::fmod(c + 720.0f, 360.0f); }
}  // namespace

namespace vector_detail {

int RoundComponent(float f) { return RoundToInt32(static_cast<double>(f)); }

int QuarterTurnIndex(float yaw) {
  int a = RoundComponent(yaw);
  float q = static_cast<float>(WrapAdd(a, 720) % 360) / 90.0f;
  int d = RoundComponent(q);
  // Headings just short of a full turn round up to 4, which must fold back to 0: 350 / 90 is 3.89,
  // so 4, so 0. Ties go to the even index: 45 gives 0, while 135 and 225 both give 2.
  return d % 4;
}

int WholeDegreesYaw(float yaw) { return WrapAdd(RoundComponent(yaw), 720) % 360; }

// At the level of angles the two mirrored cases undo each other: toKorvi turns (30, 90, 0) into
// (-30, 270, 0), and toNormal turns that back into (30, 90, 0).
Quaternion MirroredRotation(float x, float y, float z, COORDINATE_SYSTEM type) {
  auto euler = [](float rx, float ry, float rz) {
    return Quaternion::Euler(rx, ry, rz);
  };
  switch (type) {
    case COORDINATE_SYSTEM::toNormal: return euler(-x, y - 180.0f, z);
    case COORDINATE_SYSTEM::toKorvi: return euler(-x, y + 180.0f, z);
    default: return euler(x, y, z);
  }
}

}  // namespace vector_detail

float Vector2Extension::DistanceSquared(Vector2 a, Vector2 b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  return dx * dx + dy * dy;
}
bool Vector2Extension::IsZero(Vector2 v, float threshold) { return v.x * v.x + v.y * v.y <= threshold; }
bool Vector2Extension::SafeEquals(Vector2 a, Vector2 b, float threshold) {
  // The bound is inclusive, so a threshold of 0 accepts exact equality; a NaN component makes the
  // result false.
  return std::fabs(a.x - b.x) <= threshold && std::fabs(a.y - b.y) <= threshold;
}
Vector2 Vector2Extension::ToRound(Vector2 v) {
  return {static_cast<float>(vector_detail::RoundComponent(v.x)), static_cast<float>(vector_detail::RoundComponent(v.y))};
}
Vector2Int Vector2Extension::ToIntVector2I(Vector2 v) {
  return {vector_detail::RoundComponent(v.x), vector_detail::RoundComponent(v.y)};
}
// Unlike WholeDegreesYaw, this keeps fractions of a degree.
Vector2 Vector2Extension::ToPositive(Vector2 v) { return {PositiveRemainder(v.x), PositiveRemainder(v.y)}; }
Quaternion Vector2Extension::To90(Vector2 v) { return Quaternion::Euler(0, ToDirIndex(v) * 90.0f, 0); }
Quaternion Vector2Extension::ToQuaternion(Vector2 v) { return Quaternion::Euler(v.x, v.y, 0); }
Quaternion Vector2Extension::ToQuaternion(Vector2 v, COORDINATE_SYSTEM type) {
  return vector_detail::MirroredRotation(v.x, v.y, 0, type);
}

float Vector3Extension::DistanceSquared(Vector3 a, Vector3 b) {
  float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return dx * dx + dy * dy + dz * dz;
}
// Pass the square of the length to tolerate: 0.01 accepts vectors up to about 0.1 long.
bool Vector3Extension::IsZero(Vector3 v, float threshold) { return v.x * v.x + v.y * v.y + v.z * v.z <= threshold; }
bool Vector3Extension::SafeEquals(Vector3 a, Vector3 b, float threshold) {
  return std::fabs(a.x - b.x) <= threshold && std::fabs(a.y - b.y) <= threshold &&
         std::fabs(a.z - b.z) <= threshold;
}
Vector3 Vector3Extension::ToRound(Vector3 v) {
  return {static_cast<float>(vector_detail::RoundComponent(v.x)), static_cast<float>(vector_detail::RoundComponent(v.y)),
          static_cast<float>(vector_detail::RoundComponent(v.z))};
}
Vector3Int Vector3Extension::ToIntVector3I(Vector3 v) {
  return {vector_detail::RoundComponent(v.x), vector_detail::RoundComponent(v.y), vector_detail::RoundComponent(v.z)};
}
Vector3 Vector3Extension::ToPositive(Vector3 v) {
  return {PositiveRemainder(v.x), PositiveRemainder(v.y), PositiveRemainder(v.z)};
}
// Compares x and z exactly and ignores y, so coordinates that are only nearly aligned yield -1.
// The x test comes first and therefore decides when both match. For v (3, 0, 1) and towards (1, 0,
// 1), z matches and 3 > 1 gives 1.
int Vector3Extension::ToDirIndex(Vector3 v, Vector3 towards) {
  if (v.x == towards.x) return v.z > towards.z ? 0 : 2;
  if (v.z == towards.z) return v.x > towards.x ? 1 : 3;
  return -1;
}
Quaternion Vector3Extension::To90(Vector3 v) { return Quaternion::Euler(0, ToDirIndex(v) * 90.0f, 0); }
Quaternion Vector3Extension::ToQuaternion(Vector3 v) { return Quaternion::Euler(v.x, v.y, v.z); }
Quaternion Vector3Extension::ToQuaternion(Vector3 v, COORDINATE_SYSTEM type) {
  return vector_detail::MirroredRotation(v.x, v.y, v.z, type);
}
Vector3 Vector3Extension::LookRotationY(Vector3 pos, Vector3 rot, Vector3 lookPos) {
  // The direction runs from lookPos to pos, so the yaw faces away from lookPos; swapping the
  // operands would turn the result by half a turn.
  float yaw = Quaternion::LookRotation(pos - lookPos, Vector3::up()).eulerAngles().y;
  return {rot.x, yaw, rot.z};
}

}  // namespace Korvi
