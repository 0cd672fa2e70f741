/*
 * Scalar helpers in Mathf carry the clamping, wrapping and angle arithmetic that the types below
 * build on. Vectors feed quaternions, which store rotations, and Matrix4x4 turns a translation,
 * rotation and scale into one transform. Angles cross the interface in degrees and become radians
 * only inside the trigonometry. Vectors, quaternions and float colours compare with a tolerance,
 * while the integer types, Color32 and Rect compare exactly. The longer function bodies are
 * defined out of line.
 */
#pragma once
// Value types of the engine: vectors, quaternions, colours, rectangles, bounds
// and 4x4 matrices, with the engine's conventions: left-handed, y up, z into the
// screen, Euler angles in degrees applied z first, then x, then y.
//
// Everything here is a plain value: cheap to copy, no allocation, no hidden state.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive subnormal float, not the spacing of floats near 1. A non-negative value is
// below it only when it is zero, which is how the guards further down use it.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// A NaN fails both comparisons and comes back unchanged, so clamping does not remove it.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// t is clamped, so the result stays between the ends: Lerp(0, 10, 1.5) is 10, where LerpUnclamped
// gives 15.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// 0 when a == b, as the engine answers, instead of a division by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Zero counts as positive, so the result is never 0.
inline float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
/// Rounds half to even, as the engine's RoundToInt does.
inline float Round(float f) { return std::nearbyint(f); }
// Under the default rounding mode 0.5 gives 0, while 1.5 and 2.5 both give 2. The rounded value
// must fit an int, or the cast is undefined.
inline int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
// Takes the floor before the cast because a bare cast truncates towards zero: -1.5 must give -2,
// not -1.
inline int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
inline int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
// The tolerance grows with the larger magnitude: 1000000 and 1000000.5 match, but 1 and 1.00001 do
// not. The Epsilon term keeps it above zero, without which the strict comparison would call 0 and
// 0 different.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Using floor makes negative input wrap upwards: Repeat(-1, 3) is -1 + 3 = 2. The clamp absorbs
// rounding at the ends. length must not be zero, since the division would end in NaN.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Folds a sawtooth of twice the length into a triangle wave: for t = 4 and length 3, Repeat leaves
// 4 and the result is 3 - |4 - 3| = 2.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// Snaps to the target once it is within maxDelta, so repeated calls cannot overshoot. A negative
// maxDelta moves away from the target.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
// Shortest signed turn, in (-180, 180]: from 350 to 10 it wraps -340 to 20, and from 10 to 350 it
// turns 340 into -20.
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
// The result is not wrapped back into one turn: LerpAngle(350, 10, 1) is 370.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
// The cubic 3t² - 2t³ has zero slope at both ends, so motion eases in and out; t = 0.25 becomes
// 0.15625.
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}
}  // namespace Mathf

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Vectors of length 1e-5 or less become zero instead of being divided by almost nothing, so
  // callers can detect a missing direction by testing for zero.
  Vector2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
  }
  // Every index other than 0 selects y; there is no range check.
  float& operator[](int i) { return i == 0 ? x : y; }
  float operator[](int i) const { return i == 0 ? x : y; }

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float f) { return {a.x * f, a.y * f}; }
  friend constexpr Vector2 operator*(float f, Vector2 a) { return {a.x * f, a.y * f}; }
  friend constexpr Vector2 operator/(Vector2 a, float f) { return {a.x / f, a.y / f}; }
  Vector2& operator+=(Vector2 b) { return *this = *this + b; }
  Vector2& operator-=(Vector2 b) { return *this = *this - b; }
  Vector2& operator*=(float f) { return *this = *this * f; }
  /// Equal when closer than 1e-5, as the engine compares vectors.
  friend bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 1e-10f; }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
  static Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
  // Moves along the straight line by maxDelta: from (0, 0) towards (3, 4) by 2 gives (1.2, 1.6).
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    Vector2 d = target - current;
    float m = d.magnitude();
    // The zero test matters when maxDelta is negative: the first test then fails even at the
    // target, and d / m would divide by zero.
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  /// Unsigned angle in degrees.
  static float Angle(Vector2 from, Vector2 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the quotient just past 1 or -1, where acos returns NaN; the clamp prevents
    // that.
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
  // The sign comes from the z part of the cross product, so turning from x towards y is positive:
  // (1, 0) to (0, 1) gives +90.
  static float SignedAngle(Vector2 from, Vector2 to) {
    float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return Angle(from, to) * sign;
  }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit as in the engine
  // Drops z silently, so a Vector3 passed through a Vector2 parameter comes back with z = 0.
  constexpr operator Vector2() const { return {x, y}; }   // NOLINT

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
  }
  // Index 0 is x, 1 is y, and any other value selects z without a range check.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float f) { return {a.x * f, a.y * f, a.z * f}; }
  friend constexpr Vector3 operator*(float f, Vector3 a) { return {a.x * f, a.y * f, a.z * f}; }
  friend constexpr Vector3 operator/(Vector3 a, float f) { return {a.x / f, a.y / f, a.z / f}; }
  Vector3& operator+=(Vector3 b) { return *this = *this + b; }
  Vector3& operator-=(Vector3 b) { return *this = *this - b; }
  Vector3& operator*=(float f) { return *this = *this * f; }
  /// Equal when closer than 1e-5, as the engine compares vectors.
  friend bool operator==(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of operands matters: right × up is forward, and swapping them negates the result.
  // LookRotation depends on this to get its axes the right way round.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
  static Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
  // Has the same snapping and zero-length guard as the Vector2 version.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.magnitude();
    if (m <= maxDelta || m == 0.0f) return target;
    return current + d / m * maxDelta;
  }
  // Dividing by the squared length means onNormal need not be a unit vector: (2, 3, 0) onto (0, 2,
  // 0) scales by 6 / 4 and gives (0, 3, 0). A zero normal gives the zero vector.
  static Vector3 Project(Vector3 v, Vector3 onNormal) {
    float sq = Dot(onNormal, onNormal);
    return sq < Mathf::Epsilon ? Vector3{} : onNormal * (Dot(v, onNormal) / sq);
  }
  // Removes the part along the normal; with a zero normal v comes back unchanged.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
  // Unsigned, from 0 to 180 degrees. Inputs need not be normalised, and a near-zero vector yields
  // 0 because it has no direction.
  static float Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
};

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator*(Vector4 a, float f) { return {a.x * f, a.y * f, a.z * f, a.w * f}; }
  friend bool operator==(Vector4 a, Vector4 b) {
    Vector4 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 1e-10f;
  }
};

// Stays an aggregate with exact equality, unlike the float vectors.
struct Vector2Int {
  int x = 0, y = 0;
  friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;
};

struct Vector3Int {
  int x = 0, y = 0, z = 0;
  friend constexpr bool operator==(Vector3Int a, Vector3Int b) = default;
};

/// A unit quaternion; identity is (0, 0, 0, 1).
struct Quaternion {
  // w starts at 1 so that a default-constructed quaternion is the identity rotation.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

  // In a * b the rotation b is applied first and then a, matching (a * b) * v = a * (b * v). The
  // product does not commute.
  friend Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  /// Rotates a point.
  friend Vector3 operator*(Quaternion q, Vector3 v) {
    // Expands the quaternion into a 3x3 rotation matrix and multiplies v by it. This relies on
    // unit length; any other quaternion would distort the vector as well as turn it.
    float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
  }
  /// Same rotation (q and -q are the same rotation), within float noise.
  friend bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - 1e-6f; }

  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // This is the conjugate, which equals the inverse only for a unit quaternion; no division by the
  // squared length takes place.
  static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
  // A zero quaternion has no direction to keep, so it becomes the identity.
  Quaternion normalized() const {
    float m = std::sqrt(Dot(*this, *this));
    return m < Mathf::Epsilon ? identity() : Quaternion{x / m, y / m, z / m, w / m};
  }

  // The axis may have any usable length, since it is normalised here. A quaternion stores half the
  // angle: 90 degrees about y gives about (0, 0.7071, 0, 0.7071), which turns forward onto right.
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
  }
  /// Rotates z degrees about z, then x about x, then y about y.
  static Quaternion Euler(float ex, float ey, float ez) {
    // The rightmost factor acts first, so this order of factors is what makes z, x, y the order of
    // rotation. eulerAngles() must change with it.
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
  }
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

  /// Euler angles in [0, 360), the inverse of Euler() for the same order.
  Vector3 eulerAngles() const {
    // Rows of the rotation matrix that the z-x-y order needs.
    float m12 = 2 * (y * z - w * x);  // -sin(x)
    // Rounding can take the sine slightly outside [-1, 1], and asin would then return NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ax, ay, az;
    // The limit corresponds to an x angle of about 89.74 degrees. Beyond it cos(x) is so small
    // that both atan2 calls below would work on little more than rounding noise.
    if (std::fabs(sx) < 0.99999f) {
      ax = std::asin(sx);
      // Both arguments carry the same positive factor cos(x), which cancels in atan2 and leaves
      // the y angle; the next line does likewise for z.
      ay = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
      az = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
    } else {
      // Gimbal lock: put all of the remaining turn on y.
      ax = sx > 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
      // With x at ±90 degrees, y and z turn about the same line, so only their combination can be
      // recovered. Fixing z at 0 leaves y readable from the first matrix column.
      ay = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
      az = 0;
    }
    auto wrap = [](float rad) {
      float d = rad * Mathf::Rad2Deg;
      d = std::fmod(d, 360.0f);
      if (d < 0) d += 360.0f;
      // Adding 360 to a tiny negative angle can round to exactly 360, which this brings back to 0.
      // An ordinary -30 has already become 330.
      if (d >= 360.0f) d -= 360.0f;
      return d;
    };
    return {wrap(ax), wrap(ay), wrap(az)};
  }

  // The dot product is the cosine of half the angle, hence the doubling. Its absolute value makes
  // q and -q count as the same rotation. Differences below about 0.16 degrees are reported as 0,
  // which RotateTowards uses as its arrival test.
  static float Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
  }
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosom = Dot(a, b);
    // Negating b keeps the same rotation but selects the shorter of the two arcs.
    if (cosom < 0) {
      cosom = -cosom;
      b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0, s1;
    // For nearly equal rotations sin(om) approaches zero and cannot be divided by, so plain linear
    // weights take over. For rotations 90 degrees apart and t = 0.5, om is 45 degrees and both
    // weights are about 0.541.
    if (1 - cosom > 1e-6f) {
      float om = std::acos(cosom), sinom = std::sin(om);
      s0 = std::sin((1 - t) * om) / sinom;
      s1 = std::sin(t * om) / sinom;
    } else {
      s0 = 1 - t;
      s1 = t;
    }
    return Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}.normalized();
  }
  static Quaternion Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // Blends the components and renormalises, which avoids trigonometry but does not turn at a
  // constant speed as Slerp does. b is negated when needed to take the shorter way.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  // Converts the step into a fraction of the remaining angle: 30 of 90 degrees is t = 1/3. The cap
  // at 1 prevents overshoot, and the zero check above it prevents dividing by zero.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
  }
  /// Rotation that turns `from` onto `to`.
  static Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 1.0f - 1e-6f) return identity();
    // Opposite vectors have a vanishing cross product, so any perpendicular axis serves for the
    // half turn. The axis is built from right, or from up when a itself lies along right.
    if (d < -1.0f + 1e-6f) {
      Vector3 axis = Vector3::Cross(Vector3::right(), a);
      if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
      return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // c has length sin(angle) and 1 + d is 1 + cos(angle); their ratio is tan(angle / 2), so
    // normalising gives the half-angle quaternion without trigonometry. Forward to right gives (0,
    // 1, 0, 1) before normalising. A zero input vector ends up as the identity.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
  }
  /// Rotation whose forward (z) looks along `forward` with `up` as near to y as it can be.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
};

// Channels are not clamped here, so values above 1 survive arithmetic until a conversion such as
// Color32 limits them.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // The weights sum to 1, so white stays 1; alpha is ignored.
  float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  float& operator[](int i) { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
  float operator[](int i) const { return i == 0 ? r : (i == 1 ? g : (i == 2 ? b : a)); }
  friend constexpr Color operator*(Color c, Color d) { return {c.r * d.r, c.g * d.g, c.b * d.b, c.a * d.a}; }
  // Scales alpha along with the colour channels, so dimming a colour this way also makes it more
  // transparent.
  friend constexpr Color operator*(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a * f}; }
  friend constexpr Color operator+(Color c, Color d) { return {c.r + d.r, c.g + d.g, c.b + d.b, c.a + d.a}; }
  friend constexpr Color operator-(Color c, Color d) { return {c.r - d.r, c.g - d.g, c.b - d.b, c.a - d.a}; }
  friend bool operator==(Color c, Color d) {
    Color e = c - d;
    return e.r * e.r + e.g * e.g + e.b * e.b + e.a * e.a < 1e-10f;
  }
  static Color Lerp(Color c, Color d, float t) { return LerpUnclamped(c, d, Mathf::Clamp01(t)); }
  static Color LerpUnclamped(Color c, Color d, float t) { return c + (d - c) * t; }
  static void RGBToHSV(Color c, float& h, float& s, float& v);
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);
};

/// A colour with 8-bit channels.
struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  /// Rounds each channel of a clamped float colour, as the engine converts.
  constexpr Color32(Color c)  // NOLINT: implicit as in the engine
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }  // NOLINT
  friend constexpr bool operator==(Color32 c, Color32 d) = default;

 private:
  static constexpr std::uint8_t ToByte(float f) {
    float v = f < 0 ? 0 : (f > 1 ? 1 : f);
    // Adding 0.5 before the truncating cast rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. A
    // byte converted to Color and back keeps its value.
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
  }
};

// Width and height may be negative. The edge accessors sort the two sides, so x = 10 with width -4
// spans 6 to 10, while position() still returns the stored corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }
  constexpr float xMin() const { return std::min(x, x + width); }
  constexpr float yMin() const { return std::min(y, y + height); }
  constexpr float xMax() const { return std::max(x, x + width); }
  constexpr float yMax() const { return std::max(y, y + height); }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  /// The engine's rule: min edges are inside, max edges are not.
  constexpr bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
  // Strict comparisons mean that rectangles which merely share an edge do not overlap.
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  friend constexpr bool operator==(const RectInt&, const RectInt&) = default;
};

/// An axis-aligned box given by its centre and half size.
struct Bounds {
  Vector3 center;
  Vector3 extents;
  constexpr Bounds() = default;
  // Takes the full size but stores half of it, so a size of 2 gives extents of 1.
  constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  // extents must be set first because the centre is derived from it. Passing mn above mx leaves
  // negative extents.
  void SetMinMax(Vector3 mn, Vector3 mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }
  // Grows the box just enough to include p. A default box is a point at the origin, so growing
  // from it keeps the origin inside; start from a real point to avoid that.
  void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  void Encapsulate(const Bounds& b) {
    Encapsulate(b.min());
    Encapsulate(b.max());
  }
  // amount is added to the full size, half on each side: Expand(2) moves every face out by 1.
  void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
  // Both faces count as inside, unlike Rect::Contains, so a zero-size box still contains its own
  // centre.
  bool Contains(Vector3 p) const {
    Vector3 a = min(), b = max();
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
  }
  // Touching boxes intersect, since the comparisons include equality.
  bool Intersects(const Bounds& o) const {
    Vector3 a = min(), b = max(), c = o.min(), d = o.max();
    return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
  }
  friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
};

/// Column-major 4x4 matrix, m[column][row] as m<row><column> accessors name them.
struct Matrix4x4 {
  // Starts as the identity, so the factories below set only the entries that differ from it.
  // Translation occupies m[12] to m[14].
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  static Matrix4x4 Translate(Vector3 t) {
    Matrix4x4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
  }
  static Matrix4x4 Scale(Vector3 s) {
    Matrix4x4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
  }
  static Matrix4x4 Rotate(Quaternion q) {
    Matrix4x4 r;
    // The columns of a rotation matrix are the images of the three axes, so rotating each unit
    // axis supplies them.
    Vector3 cx = q * Vector3::right(), cy = q * Vector3::up(), cz = q * Vector3::forward();
    r.at(0, 0) = cx.x, r.at(1, 0) = cx.y, r.at(2, 0) = cx.z;
    r.at(0, 1) = cy.x, r.at(1, 1) = cy.y, r.at(2, 1) = cy.z;
    r.at(0, 2) = cz.x, r.at(1, 2) = cz.y, r.at(2, 2) = cz.z;
    return r;
  }
  // Applies scale, then rotation, then translation. With scale 2, 90 degrees about y and
  // translation (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), then (5, 0,
  // -2).
  static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s) { return Translate(t) * Rotate(q) * Scale(s); }
  /// Orthographic projection onto [-1, 1] in x and y.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  // As in quaternion products, b acts first. Building a separate result lets a matrix be
  // multiplied by itself or assigned over an operand.
  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += a.at(row, k) * b.at(k, col);
        r.at(row, col) = s;
      }
    return r;
  }
  // Ignores the bottom row, so it is exact only when that row is (0, 0, 0, 1), as TRS produces.
  Vector3 MultiplyPoint3x4(Vector3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }
  Vector3 MultiplyPoint(Vector3 p) const {
    Vector3 r = MultiplyPoint3x4(p);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // Perspective matrices need the divide by w. It is skipped for 1 as needless and for 0 as
    // impossible, leaving the undivided result.
    return w != 0.0f && w != 1.0f ? r / w : r;
  }
  // Omits the translation column, because a direction has no position; rotation and scale still
  // apply.
  Vector3 MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
  }
  /// General inverse; the zero matrix when singular, as the engine answers.
  Matrix4x4 inverse() const;
};

}  // namespace engine
