/*
 * Compares quaternions by component and snaps, rounds or mirrors rotations, mostly by reading
 * their Euler angles and leaving the rounding and mirroring rules to the shared vector helpers.
 */
#include "foundation/math/QuaternionExtension.h"

#include <cmath>

namespace Korvi {

bool QuaternionExtension::SafeEquals(Quaternion a, Quaternion b, float threshold, bool abs) {
  auto near = [&](float p, float q) {
    // With abs, signs are ignored per component: q and -q, which are the same rotation, match, but
    // so do turns of +90 and -90 degrees about Y.
    return abs ? std::fabs(std::fabs(p) - std::fabs(q)) <= threshold : std::fabs(p - q) <= threshold;
  };
  return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z) && near(a.w, b.w);
}

int QuaternionExtension::ToDirIndex(Quaternion r) { return vector_detail::QuarterTurnIndex(r.eulerAngles().y); }

int QuaternionExtension::ToDirIndex(Quaternion r, Quaternion towards) {
  return Vector3Extension::ToDirIndex(Vector3{r.x, r.y, r.z}, Vector3{towards.x, towards.y, towards.z});
}

int QuaternionExtension::To90Y(Quaternion r) { return vector_detail::WholeDegreesYaw(r.eulerAngles().y); }

// Keeps only the yaw, as a multiple of 90 degrees; pitch and roll become 0. Index 3 gives a yaw of
// 270.
Quaternion QuaternionExtension::To90(Quaternion r) { return Quaternion::Euler(0, ToDirIndex(r) * 90.0f, 0); }

Quaternion QuaternionExtension::ToRound(Quaternion r) {
  return Quaternion::Euler(Vector3Extension::ToRound(r.eulerAngles()));
}

Quaternion QuaternionExtension::ToAbs(Quaternion r) {
  return {std::fabs(r.x), std::fabs(r.y), std::fabs(r.z), std::fabs(r.w)};
}

Quaternion QuaternionExtension::ToQuaternion(Quaternion r, COORDINATE_SYSTEM type) {
  // Other type values return r untouched, without a round trip through Euler angles.
  if (type != COORDINATE_SYSTEM::toKorvi && type != COORDINATE_SYSTEM::toNormal) return r;
  Vector3 e = r.eulerAngles();
  return vector_detail::MirroredRotation(e.x, e.y, e.z, type);
}

}  // namespace Korvi
