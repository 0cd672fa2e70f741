#pragma once
// Where a ray meets a plane, projection onto a plane through the origin, and
// the side coordinates of an axis-aligned box.

#include "platform/engine/Math.h"

namespace Korvi {

struct Ray {
  engine::Vector3 origin;
  engine::Vector3 direction{0, 0, 1};
  Ray() = default;
  /// The direction is normalised, as the engine's ray does.
  Ray(engine::Vector3 o, engine::Vector3 d) : origin(o), direction(d.normalized()) {}
};

/// The points p with Dot(normal, p) + distance == 0.
struct Plane {
  engine::Vector3 normal{0, 1, 0};
  float distance = 0;
  /// The engine's plane ray cast: false when the ray runs parallel to the plane;
  /// otherwise `enter` is the signed distance along the ray and the result tells
  /// whether it lies in front of the origin (> 0).
  bool Raycast(const Ray& ray, float& enter) const;
};

class PlaneExtension {
 public:
  /// True and the meeting point when the ray hits the plane in front of its
  /// origin; otherwise false with the zero vector.
  static bool RayIntersectionPoint(const Plane& plane, const Ray& ray, engine::Vector3& intersectionPos);
  /// v projected onto the plane through the origin with that normal (any
  /// length); a normal shorter than the float epsilon leaves v unchanged.
  static engine::Vector3 Flattened(engine::Vector3 v, engine::Vector3 planeNormal);
  static engine::Vector3 FlatX(engine::Vector3 v) { return Flattened(v, {1, 0, 0}); }
  static engine::Vector3 FlatY(engine::Vector3 v) { return Flattened(v, {0, 1, 0}); }
  static engine::Vector3 FlatZ(engine::Vector3 v) { return Flattened(v, {0, 0, 1}); }
};

/// Side coordinates of a box. Top is the smaller y and Bottom the larger: the
/// framework measures these sides downwards, whatever the engine's y-up says.
class BoundsExtension {
 public:
  static float Top(const engine::Bounds& b) { return b.min().y; }
  static float Bottom(const engine::Bounds& b) { return b.max().y; }
  static float Left(const engine::Bounds& b) { return b.min().x; }
  static float Right(const engine::Bounds& b) { return b.max().x; }
};

}  // namespace Korvi
