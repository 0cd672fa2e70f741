/*
 * Solves for the distance at which a ray meets a plane, turns it into a point, and projects
 * vectors by removing their part along a normal.
 */
#include "foundation/math/PlaneExtension.h"

#include <cmath>

namespace Korvi {

using engine::Vector3;

bool Plane::Raycast(const Ray& ray, float& enter) const {
  float vdot = Vector3::Dot(ray.direction, normal);
  float ndot = -Vector3::Dot(ray.origin, normal) - distance;
  // Keeps the division below away from a near-zero divisor; a ray lying within the plane also
  // counts as a miss.
  if (std::fabs(vdot) < 1e-6f) {
    enter = 0;
    return false;
  }
  enter = ndot / vdot;
  return enter > 0;
}

bool PlaneExtension::RayIntersectionPoint(const Plane& plane, const Ray& ray, Vector3& intersectionPos) {
  intersectionPos = Vector3{};
  float t = 0;
  if (!plane.Raycast(ray, t)) return false;
  intersectionPos = {ray.origin.x + ray.direction.x * t, ray.origin.y + ray.direction.y * t,
                     ray.origin.z + ray.direction.z * t};
  return true;
}

Vector3 PlaneExtension::Flattened(Vector3 v, Vector3 n) {
  // Dividing by the squared length spares normalising n: v = (1, 2, 3) with n = (0, 2, 0) has d =
  // 4 and s = 4, giving (1, 0, 3).
  float s = (n.x * n.x + n.y * n.y) + n.z * n.z;
  if (s < engine::Mathf::Epsilon) return v;
  float d = Vector3::Dot(v, n);
  return {v.x - n.x * d / s, v.y - n.y * d / s, v.z - n.z * d / s};
}

}  // namespace Korvi
