/*
 * Builds world-space shapes for box, circle and polygon colliders and answers point, bounds and
 * sweep queries on them. Each query calls WorldShape afresh, so it sees the transform as it stands
 * at that moment. OnEnable registers a collider with Physics2D and OnDisable takes it out; Cast
 * walks that register to find what the shape would hit.
 */
#include "platform/anim/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Physics2D.h"
#include "platform/anim/Rigidbody2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace engine {
namespace {
long nextSerial = 0;
}

Transform* RaycastHit2D::transform() const {
  Collider2D* c = collider.get();
  return c ? c->transform() : nullptr;
}

Rigidbody2D* RaycastHit2D::rigidbody() const {
  Collider2D* c = collider.get();
  return c ? c->attachedRigidbody() : nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return GetComponentInParent<Rigidbody2D>(); }

Vector2 Collider2D::WorldPoint(Vector2 local) const {
  return Vector2(transform()->localToWorldMatrix().MultiplyPoint3x4(Vector3(local.x, local.y, 0)));
}

Bounds Collider2D::bounds() const {
  Rect r = geometry2d::Bounds(WorldShape());
  Bounds b;
  float z = transform()->position().z;
  b.SetMinMax(Vector3(r.xMin(), r.yMin(), z), Vector3(r.xMax(), r.yMax(), z));
  return b;
}

bool Collider2D::OverlapPoint(Vector2 point) const { return geometry2d::ContainsPoint(WorldShape(), point); }

int Collider2D::Cast(Vector2 direction, RaycastHit2D* results, int size, float distance) const {
  std::vector<RaycastHit2D> hits;
  Cast(direction, hits, distance);
  // The list is already sorted, so a small buffer loses the farthest hits. A negative size copies
  // nothing and returns 0.
  int n = std::min<int>(size, static_cast<int>(hits.size()));
  std::copy_n(hits.begin(), std::max(0, n), results);
  return std::max(0, n);
}

int Collider2D::Cast(Vector2 direction, std::vector<RaycastHit2D>& results, float distance) const {
  results.clear();
  Vector2 d = direction.normalized();
  if (d.sqrMagnitude() == 0) return 0;
  const Shape2D self = WorldShape();
  const Rigidbody2D* body = attachedRigidbody();
  std::vector<std::pair<long, RaycastHit2D>> found;
  for (Collider2D* other : Physics2D::colliders()) {
    if (other == this || !other->IsLive()) continue;
    if (other->isTrigger && !Physics2D::queriesHitTriggers) continue;
    // With a body, colliders that resolve to the same body are skipped; without one, only those on
    // the same object are.
    if (body ? other->attachedRigidbody() == body : other->gameObject() == gameObject()) continue;
    auto hit = geometry2d::Sweep(self, other->WorldShape(), d, distance);
    if (!hit) continue;
    RaycastHit2D h;
    h.collider = Ref<Collider2D>(other);
    h.point = hit->point;
    h.normal = hit->normal;
    h.distance = hit->distance;
    // A hit 2 units along an 8-unit cast gives 0.25.
    h.fraction = std::isinf(distance) ? 0 : hit->distance / distance;
    found.emplace_back(other->serial(), h);
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return a.second.distance != b.second.distance ? a.second.distance < b.second.distance : a.first < b.first;
  });
  for (auto& f : found) results.push_back(f.second);
  return static_cast<int>(results.size());
}

void Collider2D::OnEnable() {
  // A new serial on each enabling puts a re-enabled collider last among hits at equal distance.
  serial_ = ++nextSerial;
  Physics2D::Register(this);
}

void Collider2D::OnDisable() { Physics2D::Unregister(this); }

Shape2D BoxCollider2D::WorldShape() const {
  Shape2D s;
  Vector2 h = size * 0.5f;
  // The corners run around the outline in order, because the geometry tests join neighbouring
  // points into sides. The offset is added before the transform, so it turns and scales with the
  // object.
  for (Vector2 corner : {Vector2(-h.x, -h.y), Vector2(h.x, -h.y), Vector2(h.x, h.y), Vector2(-h.x, h.y)})
    s.points.push_back(WorldPoint(offset + corner));
  return s;
}

Shape2D CircleCollider2D::WorldShape() const {
  Shape2D s;
  s.kind = Shape2D::Kind::Circle;
  s.center = WorldPoint(offset);
  Vector3 scale = transform()->lossyScale();
  // A circle stays a circle under uneven scale: radius 0.5 with scale (2, -3) becomes 1.5. The
  // absolute values keep a mirrored object's radius positive.
  s.radius = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
  return s;
}

Shape2D PolygonCollider2D::WorldShape() const {
  Shape2D s;
  for (Vector2 p : points) s.points.push_back(WorldPoint(offset + p));
  return s;
}

}  // namespace engine
