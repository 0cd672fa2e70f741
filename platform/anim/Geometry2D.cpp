/*
 * Tests circles and polygons against points, rays and each other, and sweeps one shape towards
 * another. Sweep is built on the rest: Overlaps settles shapes that already touch, then Raycast is
 * run from centres or corners to find the first contact. Polygons are closed loops in which the
 * last point joins the first. Directions must be unit length, since ray parameters are returned as
 * distances.
 */
#include "platform/anim/Geometry2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::geometry2d {
namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Ray against one segment: distance along the ray, or nothing.
std::optional<float> RaySegment(Vector2 o, Vector2 d, Vector2 a, Vector2 b) {
  // Solves o + d * t = a + e * u with cross products. From (0, 0) along (1, 0) against the side
  // (2, -1) to (2, 3), denom is 4, t is 2 and u is 0.25. A denom near zero means a parallel ray or
  // a side without length, which never counts as a hit.
  Vector2 e = b - a;
  float denom = Cross(d, e);
  if (std::fabs(denom) < 1e-12f) return std::nullopt;
  Vector2 ao = a - o;
  float t = Cross(ao, e) / denom;
  float u = Cross(ao, d) / denom;
  if (t < 0 || u < 0 || u > 1) return std::nullopt;
  return t;
}

Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 e = b - a;
  float len2 = e.sqrMagnitude();
  // The clamp keeps the point between the ends; a side of zero length yields its start instead of
  // dividing by zero.
  float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
  return a + e * t;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  // Each pair of signs tells whether one segment's ends lie on different sides of the other's
  // line. Zero counts with the negatives, so segments on one common line do not cross.
  float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a), d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// A circle as a polygon for sweeps against polygons; fine enough for picking
// and casts, where a few thousandths of a unit do not matter.
Shape2D CircleOutline(const Shape2D& c, int sides = 32) {
  Shape2D p;
  p.kind = Shape2D::Kind::Polygon;
  for (int i = 0; i < sides; ++i) {
    // The corners lie on the circle and the sides run just inside it, by at most about 0.005 for
    // radius 1. The gap grows with the radius.
    float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
    p.points.push_back(c.center + Vector2(std::cos(a), std::sin(a)) * c.radius);
  }
  return p;
}

}  // namespace

bool ContainsPoint(const Shape2D& s, Vector2 p) {
  if (s.kind == Shape2D::Kind::Circle) return (p - s.center).sqrMagnitude() <= s.radius * s.radius;
  bool inside = false;
  const size_t n = s.points.size();
  // With no points j wraps round to a huge index, but the loop body never runs.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    Vector2 a = s.points[i], b = s.points[j];
    // Even-odd rule: each side crossed by a ray towards +x flips the answer. The height test comes
    // first and rules out level sides, so the division never meets a zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  if (inside) return true;
  // On the outline counts as inside.
  for (size_t i = 0, j = n - 1; i < n; j = i++)
    if ((ClosestOnSegment(p, s.points[j], s.points[i]) - p).sqrMagnitude() < 1e-12f) return true;
  return false;
}

std::optional<RayHit2D> Raycast(const Shape2D& s, Vector2 o, Vector2 d, float maxDistance) {
  if (ContainsPoint(s, o)) return RayHit2D{0, o, -d};
  if (s.kind == Shape2D::Kind::Circle) {
    Vector2 m = o - s.center;
    float b = Vector2::Dot(m, d), c = m.sqrMagnitude() - s.radius * s.radius;
    float disc = b * b - c;
    // The origin is outside here, so a positive b means the circle lies behind the ray.
    if (c > 0 && b > 0) return std::nullopt;
    if (disc < 0) return std::nullopt;
    // The smaller root is the entry point. For radius 1 at (0, 0) and a ray from (-3, 0) along (1,
    // 0), b is -3, c is 8 and disc is 1, so t is 2.
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return std::nullopt;
    Vector2 p = o + d * t;
    return RayHit2D{t, p, (p - s.center).normalized()};
  }
  std::optional<RayHit2D> best;
  const size_t n = s.points.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    auto t = RaySegment(o, d, s.points[j], s.points[i]);
    if (!t || *t > maxDistance || (best && *t >= best->distance)) continue;
    Vector2 e = s.points[i] - s.points[j];
    Vector2 normal = Vector2(e.y, -e.x).normalized();
    // The sign of the side's normal depends on the winding of the outline; flipping it against the
    // ray makes both windings give the same result.
    if (Vector2::Dot(normal, d) > 0) normal = -normal;
    best = RayHit2D{*t, o + d * *t, normal};
  }
  return best;
}

bool OverlapsCircle(const Shape2D& s, Vector2 c, float r) {
  if (s.kind == Shape2D::Kind::Circle) return (c - s.center).sqrMagnitude() <= (r + s.radius) * (r + s.radius);
  if (ContainsPoint(s, c)) return true;
  const size_t n = s.points.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++)
    if ((ClosestOnSegment(c, s.points[j], s.points[i]) - c).sqrMagnitude() <= r * r) return true;
  return false;
}

bool Overlaps(const Shape2D& a, const Shape2D& b) {
  if (a.kind == Shape2D::Kind::Circle) return OverlapsCircle(b, a.center, a.radius);
  if (b.kind == Shape2D::Kind::Circle) return OverlapsCircle(a, b.center, b.radius);
  // Catches one polygon lying wholly within the other, where no sides cross. Both polygons need at
  // least one point, since front() is read.
  if (ContainsPoint(a, b.points.front()) || ContainsPoint(b, a.points.front())) return true;
  const size_t n = a.points.size(), m = b.points.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++)
    for (size_t k = 0, l = m - 1; k < m; l = k++)
      if (SegmentsCross(a.points[j], a.points[i], b.points[l], b.points[k])) return true;
  return false;
}

std::optional<RayHit2D> Sweep(const Shape2D& moving, const Shape2D& fixed, Vector2 d, float maxDistance) {
  if (Overlaps(moving, fixed)) {
    Vector2 c = moving.kind == Shape2D::Kind::Circle ? moving.center : moving.points.front();
    return RayHit2D{0, c, -d};
  }
  if (moving.kind == Shape2D::Kind::Circle && fixed.kind == Shape2D::Kind::Circle) {
    // Growing the fixed circle by the moving radius reduces the sweep to a ray from the moving
    // centre. Radius 1 at (0, 0) moving along (1, 0) towards radius 2 at (10, 0) stops after 7;
    // stepping back along the normal turns the centre (7, 0) into the contact point (8, 0).
    Shape2D grown = fixed;
    grown.radius += moving.radius;
    auto hit = Raycast(grown, moving.center, d, maxDistance);
    if (hit) hit->point = hit->point - hit->normal * moving.radius;
    return hit;
  }
  const Shape2D a = moving.kind == Shape2D::Kind::Circle ? CircleOutline(moving) : moving;
  const Shape2D b = fixed.kind == Shape2D::Kind::Circle ? CircleOutline(fixed) : fixed;
  // Two convex outlines first touch where a corner of one meets a side of
  // the other: cast every corner of the moving one forwards and every corner
  // of the fixed one backwards.
  std::optional<RayHit2D> best;
  for (Vector2 p : a.points) {
    auto hit = Raycast(b, p, d, maxDistance);
    if (hit && (!best || hit->distance < best->distance)) best = hit;
  }
  for (Vector2 p : b.points) {
    auto hit = Raycast(a, p, -d, maxDistance);
    // The fixed corner does not move, so it is itself the contact point, and the normal found on
    // the moving outline is reversed to face back along the sweep.
    if (hit && (!best || hit->distance < best->distance)) best = RayHit2D{hit->distance, p, -hit->normal};
  }
  return best;
}

Rect Bounds(const Shape2D& s) {
  if (s.kind == Shape2D::Kind::Circle)
    return Rect::MinMaxRect(s.center.x - s.radius, s.center.y - s.radius, s.center.x + s.radius, s.center.y + s.radius);
  // Starting from opposite infinities lets the first point set all four limits.
  float inf = std::numeric_limits<float>::infinity();
  float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
  for (Vector2 p : s.points) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace engine::geometry2d
