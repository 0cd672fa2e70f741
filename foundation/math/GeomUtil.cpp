/*
 * Tests points, segments and circles against each other in the plane with cross products,
 * projections and squared distances. The functions keep no state. IntersectLineSegments2D relies
 * on CrossProduct2D for both its parallel test and its solution, and the circle tests compare
 * squares to avoid a root.
 */
#include "foundation/math/GeomUtil.h"

#include <cmath>

namespace Korvi {

using engine::Vector2;

bool GeomUtil::PointInTriangle2D(Vector2 p, Vector2 t0, Vector2 t1, Vector2 t3) {
  // s and t are the weights of t1 and t3, and a is twice the signed area; none is divided out. A
  // negative a means the opposite winding, so the comparisons flip.
  float s = t0.y * t3.x - t0.x * t3.y + (t3.y - t0.y) * p.x + (t0.x - t3.x) * p.y;
  float t = t0.x * t1.y - t0.y * t1.x + (t0.y - t1.y) * p.x + (t1.x - t0.x) * p.y;
  if ((s < 0) != (t < 0)) return false;
  float a = -t1.y * t3.x + t0.y * (t3.x - t1.x) + t0.x * (t1.y - t3.y) + t1.x * t3.y;
  if (a < 0) return s <= 0 && s + t >= a;
  return s >= 0 && s + t <= a;
}

bool GeomUtil::IntersectLineSegments2D(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2, Vector2& intersection) {
  intersection = Vector2{};
  Vector2 r = a2 - a1, s = b2 - b1, q = b1 - a1;
  float d = CrossProduct2D(r, s);
  float n = CrossProduct2D(q, r);
  if (std::fabs(d) <= 1e-5f) {
    if (std::fabs(n) > 1e-5f) return false;
    float rr = Vector2::Dot(r, r);
    // Projects b1 and b2 onto the first segment in units of r. For (0,0)-(4,0) and (2,0)-(6,0), t0
    // = 0.5 and t1 = 1.5, clipped to 0.5..1, so f = 0.75 and the point is (3,0).
    float t0 = Vector2::Dot(q, r) / rr;
    float t1 = t0 + Vector2::Dot(s, r) / rr;
    if (Vector2::Dot(s, r) < 0) std::swap(t0, t1);
    // A zero-length first segment makes t0 and t1 NaN; the negated form turns that into false.
    if (!(t0 <= 1 && t1 >= 0)) return false;
    float f = (std::fmax(t0, 0.0f) + std::fmin(t1, 1.0f)) / 2;
    intersection = a1 + r * f;
    return true;
  }
  // u is the position along b and t the one along a; both must lie in 0..1, ends included.
  float u = n / d;
  if (u < 0 || u > 1) return false;
  float t = CrossProduct2D(q, s) / d;
  if (t < 0 || t > 1) return false;
  intersection = a1 + r * t;
  return true;
}

bool GeomUtil::Approximately(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

float CollisionUtil::Distance(float x1, float y1, float x2, float y2) { return std::sqrt(DistanceSqr(x1, y1, x2, y2)); }

float CollisionUtil::DistanceSqr(float x1, float y1, float x2, float y2) {
  float dx = x2 - x1, dy = y2 - y1;
  return dx * dx + dy * dy;
}

int CollisionUtil::GetQuadrant(float x1, float y1, float x2, float y2) {
  // Adding 360 before fmod lifts negative angles: direction (-1,-1) is -135 degrees, becomes 225
  // and gives quarter 3.
  float deg = std::atan2(y2 - y1, x2 - x1) * 57.29578f;
  return static_cast<int>(std::floor(std::fmod(deg + 360.0f, 360.0f) / 90.0f)) + 1;
}

bool CollisionUtil::IsHitCircleCircle(float x1, float y1, float r1, float x2, float y2, float r2) {
  return DistanceSqr(x1, y1, x2, y2) < Squared(r1 + r2);
}

bool CollisionUtil::IsHitCircleCircle(float x1, float y1, float x2, float y2, float distSqr) {
  return DistanceSqr(x1, y1, x2, y2) < distSqr;
}

bool CollisionUtil::IsHitLineCircle(Vector2 lp1, Vector2 lp2, Vector2 cp, float cr) {
  Vector2 seg = lp2 - lp1;
  float u = Vector2::Dot(seg, cp - lp1) / seg.sqrMagnitude();
  // NaN (a zero-length segment) passes the clamp and makes the test false.
  if (u < 0) u = 0;
  if (u > 1) u = 1;
  Vector2 closest = lp2 * u + lp1 * (1 - u);
  return (cp - closest).sqrMagnitude() < cr * cr;
}

}  // namespace Korvi
