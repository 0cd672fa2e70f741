/*
 * Ray tests and world bounds for box and sphere colliders, which enter and leave the Physics
 * registry as they are enabled and disabled. The box is tested in its local space and the sphere
 * in world space, and both fill the hit record only on success.
 */
#include "platform/anim/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Physics.h"
#include "platform/engine/Transform.h"

namespace engine {
namespace {
// Shared by all colliders. Each enabling takes a new number from 1 up, so a serial of 0 means
// never enabled.
long nextSerial = 0;

float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
}  // namespace

Transform* RaycastHit::transform() const {
  Collider* c = collider.get();
  return c ? c->transform() : nullptr;
}

void Collider::OnEnable() {
  serial_ = ++nextSerial;
  Physics::Register(this);
}

void Collider::OnDisable() { Physics::Unregister(this); }

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  // In the box's own space the ray keeps its parameter: o + t d maps to o' + t d'.
  Matrix4x4 toLocal = transform()->worldToLocalMatrix();
  Vector3 o = toLocal.MultiplyPoint3x4(ray.origin), d = toLocal.MultiplyVector(ray.direction);
  // The ray is inside the box between the last entry into a pair of faces and the first exit from
  // one. For a unit box at the origin and a ray from z = -5 along +z, entry is at 4.5, exit at 5.5
  // and the normal is -z.
  Vector3 lo = center - size * 0.5f, hi = center + size * 0.5f;
  float tEnter = -Mathf::Infinity, tExit = Mathf::Infinity;
  int axis = -1;
  float side = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces would divide by almost zero; it can only hit if it starts
    // between them.
    if (std::fabs(d[i]) < 1e-12f) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
    float s = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      s = 1;
    }
    if (t1 > tEnter) {
      tEnter = t1;
      axis = i;
      side = s;
    }
    tExit = std::min(tExit, t2);
  }
  // A negative entry means the ray starts inside or the box lies behind it.
  if (tEnter > tExit || tEnter < 0 || tEnter > maxDistance || axis < 0) return false;
  Vector3 localNormal;
  localNormal[axis] = side;
  // Normals go to world space by the inverse transpose.
  Vector3 n;
  for (int j = 0; j < 3; ++j)
    n[j] = toLocal.at(0, j) * localNormal.x + toLocal.at(1, j) * localNormal.y + toLocal.at(2, j) * localNormal.z;
  hit.collider = Ref<Collider>(const_cast<BoxCollider*>(this));
  hit.distance = tEnter;
  hit.point = ray.GetPoint(tEnter);
  hit.normal = n.normalized();
  return true;
}

Bounds BoxCollider::bounds() const {
  Matrix4x4 m = transform()->localToWorldMatrix();
  Vector3 h = size * 0.5f;
  Bounds b(m.MultiplyPoint3x4(center), {});
  // The bits of i choose the signs, so 5 is the corner at +x, -y, +z. All eight are needed because
  // the box may be turned.
  for (int i = 0; i < 8; ++i) {
    Vector3 corner = center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    b.Encapsulate(m.MultiplyPoint3x4(corner));
  }
  return b;
}

Vector3 SphereCollider::worldCenter() const { return transform()->TransformPoint(center); }
// The absolute value keeps the radius positive under mirroring: radius 0.5 with scale (1, -3, 2)
// gives 1.5.
float SphereCollider::worldRadius() const { return radius * MaxAbs(transform()->lossyScale()); }

bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  Vector3 c = worldCenter();
  float r = worldRadius();
  Vector3 m = ray.origin - c;
  // For a unit direction, hits solve t*t + 2*b*t + q = 0, and the smaller root is the entry. From
  // 5 away, aimed at the centre of a sphere of radius 1, b is -5, q is 24 and t is 4.
  float b = Vector3::Dot(m, ray.direction), q = m.sqrMagnitude() - r * r;
  if (q <= 0) return false;  // starts inside
  if (b > 0) return false;
  float disc = b * b - q;
  if (disc < 0) return false;
  float t = -b - std::sqrt(disc);
  if (t < 0 || t > maxDistance) return false;
  hit.collider = Ref<Collider>(const_cast<SphereCollider*>(this));
  hit.distance = t;
  hit.point = ray.GetPoint(t);
  hit.normal = (hit.point - c).normalized();
  return true;
}

Bounds SphereCollider::bounds() const {
  float r = worldRadius();
  return Bounds(worldCenter(), Vector3(2 * r, 2 * r, 2 * r));
}

}  // namespace engine
