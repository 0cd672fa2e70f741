#pragma once
// Plane geometry and collision tests on 2-D points (three-component vectors
// use only x and y).

#include <utility>

#include "platform/engine/Math.h"

namespace Korvi {

class GeomUtil {
 public:
  using Vector2 = engine::Vector2;
  /// Signed-area test. A vertex counts as inside; a point on an edge can count
  /// as inside for one vertex order and outside for the other.
  static bool PointInTriangle2D(Vector2 p, Vector2 t0, Vector2 t1, Vector2 t3);
  /// Crossing point of segments a1-a2 and b1-b2; collinear overlapping segments
  /// meet at the middle of their overlap. False leaves (0, 0).
  static bool IntersectLineSegments2D(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2, Vector2& intersection);
  static bool Approximately(float a, float b, float tolerance);
  static float CrossProduct2D(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
  template <class T>
  static void Swap(T& a, T& b) {
    using std::swap;
    swap(a, b);
  }
};

class CollisionUtil {
 public:
  using Vector3 = engine::Vector3;
  using Vector2 = engine::Vector2;
  static float Squared(float v) { return v * v; }
  static float Distance(float x1, float y1, float x2, float y2);
  static float DistanceSqr(float x1, float y1, float x2, float y2);
  static float DistanceSqr(Vector3 a, Vector3 b) { return DistanceSqr(a.x, a.y, b.x, b.y); }
  /// 1..4: the quarter (counter-clockwise from +x) of the direction from the
  /// first point to the second; equal points give 1.
  static int GetQuadrant(float x1, float y1, float x2, float y2);
  static int GetQuadrant(Vector3 a, Vector3 b) { return GetQuadrant(a.x, a.y, b.x, b.y); }
  /// Touching circles do not hit.
  static bool IsHitCircleCircle(float x1, float y1, float r1, float x2, float y2, float r2);
  static bool IsHitCircleCircle(float x1, float y1, float x2, float y2, float distSqr);
  static bool IsHitCircleCircle(Vector3 a, Vector3 b, float distSqr) {
    return IsHitCircleCircle(a.x, a.y, b.x, b.y, distSqr);
  }
  /// A zero-length segment never hits.
  static bool IsHitLineCircle(Vector2 lp1, Vector2 lp2, Vector2 cp, float cr);
};

/// A circle as a plain record.
class CircleData {
 public:
  virtual ~CircleData() = default;
  virtual float x() const { return x_; }
  virtual void set_x(float v) { x_ = v; }
  virtual float y() const { return y_; }
  virtual void set_y(float v) { y_ = v; }
  virtual float radius() const { return radius_; }
  virtual void set_radius(float v) { radius_ = v; }

 private:
  float x_ = 0, y_ = 0, radius_ = 0;
};

}  // namespace Korvi
