#pragma once
// 2D shapes in world space and the tests the 2D physics queries are built
// from: ray casts, point and circle overlaps, and sweeps of one shape along
// a direction. Pure geometry: no scene, no layers.

#include <optional>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

struct Shape2D {
  enum class Kind { Circle, Polygon };
  Kind kind = Kind::Polygon;
  Vector2 center;               // circles
  float radius = 0;             // circles
  std::vector<Vector2> points;  // polygons, in order around the outline
};

struct RayHit2D {
  float distance = 0;  // along the (unit) direction
  Vector2 point;
  Vector2 normal;
};

namespace geometry2d {

/// The first point where a ray from `origin` along the unit `direction`
/// meets the shape within `maxDistance`. An origin inside the shape hits at
/// distance 0 with the normal facing back along the ray.
std::optional<RayHit2D> Raycast(const Shape2D& shape, Vector2 origin, Vector2 direction, float maxDistance);

bool ContainsPoint(const Shape2D& shape, Vector2 point);
bool OverlapsCircle(const Shape2D& shape, Vector2 center, float radius);
bool Overlaps(const Shape2D& a, const Shape2D& b);

/// How far `moving` can travel along the unit `direction` (at most
/// `maxDistance`) before it touches `fixed`; exact for circles and convex
/// polygons. Shapes that already overlap touch at distance 0.
std::optional<RayHit2D> Sweep(const Shape2D& moving, const Shape2D& fixed, Vector2 direction, float maxDistance);

/// Axis-aligned bounds of the shape.
Rect Bounds(const Shape2D& shape);

}  // namespace geometry2d
}  // namespace engine
