#pragma once
// Value operations on 2-D and 3-D vectors: reductions over collections,
// tolerance tests, component shuffles, rounding, and helpers that read a
// vector as Euler angles in degrees (y is the yaw) to snap a heading to
// quarter turns or to build a rotation.
//
// Every reduction takes any range of vectors (an array, a vector, a list or a
// view): one template serves the array, list and sequence forms.

#include <iterator>
#include <string>
#include <string_view>
#include <ranges>

#include "foundation/runtime/Errors.h"
#include "foundation/text/VectorTextCodes.h"
#include "platform/engine/Math.h"

namespace Korvi {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;

/// Selects the mirrored rotation conversion; any other value acts as `normal`.
enum class COORDINATE_SYSTEM : int { normal = 1, toKorvi = 11, toNormal = 12 };

namespace vector_detail {
/// Half-to-even rounding of the widened float into a 32-bit integer.
int RoundComponent(float f);
/// ((round(yaw) + 720) mod 360) / 90, rounded half to even, mod 4.
int QuarterTurnIndex(float yaw);
/// (round(yaw) + 720) mod 360.
int WholeDegreesYaw(float yaw);
/// Euler (x, y, z) with the mirrored rule of `type`.
Quaternion MirroredRotation(float x, float y, float z, COORDINATE_SYSTEM type);

template <class V>
V ComponentMin(V acc, V e) {
  acc.x = acc.x < e.x ? acc.x : e.x;
  acc.y = acc.y < e.y ? acc.y : e.y;
  if constexpr (requires { e.z; }) acc.z = acc.z < e.z ? acc.z : e.z;
  return acc;
}
template <class V>
V ComponentMax(V acc, V e) {
  acc.x = e.x < acc.x ? acc.x : e.x;
  acc.y = e.y < acc.y ? acc.y : e.y;
  if constexpr (requires { e.z; }) acc.z = e.z < acc.z ? acc.z : e.z;
  return acc;
}
template <class R>
auto Fold(const R& items, auto op) {
  auto it = std::ranges::begin(items);
  // An empty collection has no element 0 to seed the accumulator.
  if (it == std::ranges::end(items)) throw OutOfRangeError();
  auto acc = *it;
  for (const auto& e : items) acc = op(acc, e);
  return acc;
}
template <class R>
auto SumOf(const R& items) {
  std::ranges::range_value_t<R> acc{};
  for (const auto& e : items) acc = acc + e;
  return acc;
}
template <class R>
float CountOf(const R& items) {
  if constexpr (std::ranges::sized_range<R>)
    return static_cast<float>(std::ranges::size(items));
  else
    return static_cast<float>(std::ranges::distance(items));
}
}  // namespace vector_detail

class Vector2Extension {
 public:
  static constexpr Vector2Int Vector2IntPositiveInfinity{2147483647, 2147483647};
  static constexpr Vector2Int Vector2IntNegativeInfinity{-2147483647 - 1, -2147483647 - 1};

  /// Component-wise minimum; an empty collection throws OutOfRangeError.
  template <std::ranges::range R>
  static auto Min(const R& items) { return vector_detail::Fold(items, vector_detail::ComponentMin<std::ranges::range_value_t<R>>); }
  template <std::ranges::range R>
  static auto Max(const R& items) { return vector_detail::Fold(items, vector_detail::ComponentMax<std::ranges::range_value_t<R>>); }
  /// Zero for an empty collection.
  template <std::ranges::range R>
  static Vector2 Sum(const R& items) { return vector_detail::SumOf(items); }
  /// NaN components for an empty collection (0 / 0).
  template <std::ranges::range R>
  static Vector2 Avg(const R& items) {
    Vector2 s = vector_detail::SumOf(items);
    float n = vector_detail::CountOf(items);
    return {s.x / n, s.y / n};
  }

  static float DistanceSquared(Vector2 a, Vector2 b);
  /// The threshold bounds the squared length.
  static bool IsZero(Vector2 v, float threshold);
  static bool SafeEquals(Vector2 a, Vector2 b, float threshold);
  static Vector3 XY(Vector2 v, float z) { return {v.x, v.y, z}; }
  static Vector3 WithZ(Vector2 v, float z) { return {v.x, v.y, z}; }
  /// The 2-D y becomes the 3-D z.
  static Vector3 XZ(Vector2 v, float y) { return {v.x, y, v.y}; }
  static Vector3 WithY(Vector2 v, float y) { return {v.x, y, v.y}; }
  static Vector2 ToRound(Vector2 v);
  static Vector2 ToIntVector2(Vector2 v) { return ToRound(v); }
  static Vector2Int ToIntVector2I(Vector2 v);
  static Vector2 ToPositive(Vector2 v);
  /// Quarter-turn index of the yaw v.y: 0..3, or -3..0 below -720 degrees.
  static int ToDirIndex(Vector2 v) { return vector_detail::QuarterTurnIndex(v.y); }
  static int To90Y(Vector2 v) { return vector_detail::WholeDegreesYaw(v.y); }
  static Quaternion To90(Vector2 v);
  static Quaternion ToQuaternion(Vector2 v);
  static Quaternion ToQuaternion(Vector2 v, COORDINATE_SYSTEM type);

  // Text codes (VectorTextCodes holds their rules).
  static std::string ToStringCode(Vector2 v, std::string_view separator) {
    return VectorTextCodes::ToStringCode(v, separator);
  }
  static std::string ToStringCode(Vector2 v, int precision, std::string_view separator) {
    return VectorTextCodes::ToStringCode(v, precision, separator);
  }
  static std::string ToStringCodeRound(Vector2 v, std::string_view separator) {
    return VectorTextCodes::ToStringCodeRound(v, separator);
  }
  static std::string ToStringCodeRound(Vector2 v, int x, int y, std::string_view separator) {
    return VectorTextCodes::ToStringCodeRound(v, x, y, separator);
  }
  static std::string ToStringCodeCompact(Vector2 v, std::string_view separator, bool zeroIsNull) {
    return VectorTextCodes::ToStringCodeCompact(v, separator, zeroIsNull);
  }
};

class Vector3Extension {
 public:
  static constexpr Vector3Int Vector3IntPositiveInfinity{2147483647, 2147483647, 2147483647};
  static constexpr Vector3Int Vector3IntNegativeInfinity{-2147483647 - 1, -2147483647 - 1, -2147483647 - 1};

  template <std::ranges::range R>
  static auto Min(const R& items) { return vector_detail::Fold(items, vector_detail::ComponentMin<std::ranges::range_value_t<R>>); }
  template <std::ranges::range R>
  static auto Max(const R& items) { return vector_detail::Fold(items, vector_detail::ComponentMax<std::ranges::range_value_t<R>>); }
  template <std::ranges::range R>
  static Vector3 Sum(const R& items) { return vector_detail::SumOf(items); }
  template <std::ranges::range R>
  static Vector3 Avg(const R& items) {
    Vector3 s = vector_detail::SumOf(items);
    float n = vector_detail::CountOf(items);
    return {s.x / n, s.y / n, s.z / n};
  }

  static float DistanceSquared(Vector3 a, Vector3 b);
  static bool IsZero(Vector3 v, float threshold);
  static bool SafeEquals(Vector3 a, Vector3 b, float threshold);
  static Vector2 XY(Vector3 v) { return {v.x, v.y}; }
  static Vector2 XZ(Vector3 v) { return {v.x, v.z}; }
  static Vector3 WithY(Vector3 v, float y) { return {v.x, y, v.z}; }
  static Vector3 WithZ(Vector3 v, float z) { return {v.x, v.y, z}; }
  static Vector3 ToRound(Vector3 v);
  static Vector3 ToIntVector3(Vector3 v) { return ToRound(v); }
  static Vector3Int ToIntVector3I(Vector3 v);
  static Vector3 ToPositive(Vector3 v);
  static int ToDirIndex(Vector3 v) { return vector_detail::QuarterTurnIndex(v.y); }
  /// Side of `towards` on which v lies: 0 +z, 1 +x, 2 -z (also when equal), 3 -x;
  /// -1 when v shares neither x nor z with it.
  static int ToDirIndex(Vector3 v, Vector3 towards);
  static int To90Y(Vector3 v) { return vector_detail::WholeDegreesYaw(v.y); }
  static Quaternion To90(Vector3 v);
  static Quaternion ToQuaternion(Vector3 v);
  static Quaternion ToQuaternion(Vector3 v, COORDINATE_SYSTEM type);
  /// (rot.x, yaw, rot.z) with yaw the y angle of the rotation looking along pos - lookPos.
  static Vector3 LookRotationY(Vector3 pos, Vector3 rot, Vector3 lookPos);

  // Text codes (VectorTextCodes holds their rules).
  static std::string ToStringCode(Vector3 v, std::string_view separator) {
    return VectorTextCodes::ToStringCode(v, separator);
  }
  static std::string ToStringCode(Vector3 v, int precision, std::string_view separator) {
    return VectorTextCodes::ToStringCode(v, precision, separator);
  }
  static std::string ToStringCodeRound(Vector3 v, std::string_view separator) {
    return VectorTextCodes::ToStringCodeRound(v, separator);
  }
  static std::string ToStringCodeRound(Vector3 v, int x, int y, int z, std::string_view separator) {
    return VectorTextCodes::ToStringCodeRound(v, x, y, z, separator);
  }
  static std::string ToStringCodeCompact(Vector3 v, std::string_view separator, bool zeroIsNull) {
    return VectorTextCodes::ToStringCodeCompact(v, separator, zeroIsNull);
  }
};

}  // namespace Korvi
