#pragma once
// 2D colliders: a box, a circle or a polygon in the x-y plane of their
// object, moved, turned and scaled with it. Enabled colliders on active
// objects take part in the 2D queries (Physics2D) and in trigger contacts;
// the object's layer decides which layer masks see them.

#include <vector>

#include "platform/anim/Geometry2D.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Ref<Collider2D> collider;  // weak; null when nothing was hit
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;  // distance / the query's length (0 for an endless query)
  Transform* transform() const;
  Rigidbody2D* rigidbody() const;
  explicit operator bool() const { return collider.get() != nullptr; }
};

class Collider2D : public Behaviour {
 public:
  Vector2 offset;
  bool isTrigger = false;

  /// The shape in world coordinates, as it stands now.
  virtual Shape2D WorldShape() const = 0;
  /// The rigid body on this object or the nearest ancestor, or null.
  Rigidbody2D* attachedRigidbody() const;
  /// World bounds (z from the object).
  Bounds bounds() const;
  bool OverlapPoint(Vector2 point) const;
  /// Sweeps this shape along `direction` for `distance` against the other
  /// colliders (not those on the same body) and writes the hits, nearest
  /// first, into `results`. Returns the number written (at most `size`).
  int Cast(Vector2 direction, RaycastHit2D* results, int size, float distance) const;
  int Cast(Vector2 direction, std::vector<RaycastHit2D>& results, float distance) const;

  /// Taking part in queries: enabled and on an active object.
  bool IsLive() const { return isActiveAndEnabled(); }
  /// Order of enabling, for stable query results.
  long serial() const { return serial_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Vector2 WorldPoint(Vector2 local) const;

 private:
  long serial_ = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};
  Shape2D WorldShape() const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  /// Scaled by the larger of the object's x and y scale.
  Shape2D WorldShape() const override;
};

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  Shape2D WorldShape() const override;
};

}  // namespace engine
