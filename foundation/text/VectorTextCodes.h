#pragma once
// The text forms in which vectors and rotations are stored (the sticker
// position "localPos" in the synchronised user data among them). The number
// convention is fixed whatever the user's region: "." as decimal mark, "-"
// before the digits, no grouping. Floats are written in the general form
// (7 significant digits, "1E-05" outside 0.0001 to 10,000,000).
//
// These are the writers that the original hangs on Vector2Extension,
// Vector3Extension and QuaternionExtension as ToStringCode, ToStringCodeRound
// and ToStringCodeCompact; the readers are StringExtension (StringExtension.h).
//
// Compact code of one component c: n = round_half_even(double(c * 1000f)) as a
// 32-bit integer, then p = float(n) * 0.001f, written in the general form, or as
// the zero text when p is 0 ("" with zeroIsNull, else "0"). The float product
// keeps its noise: 90 is written "90.00001" and 0.009 "0.009000001". A
// component whose thousandths do not fit 32 bits (or is not finite) raises
// OverflowError.

#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace Korvi {

class VectorTextCodes {
 public:
  static std::string ToStringCode(engine::Vector3 v, std::string_view separator);
  static std::string ToStringCode(engine::Vector3 v, int precision, std::string_view separator);
  static std::string ToStringCodeRound(engine::Vector3 v, std::string_view separator);
  static std::string ToStringCodeRound(engine::Vector3 v, int x, int y, int z, std::string_view separator);
  /// With zeroIsNull an all-zero vector gives the empty text.
  static std::string ToStringCodeCompact(engine::Vector3 v, std::string_view separator, bool zeroIsNull);

  static std::string ToStringCode(engine::Vector2 v, std::string_view separator);
  static std::string ToStringCode(engine::Vector2 v, int precision, std::string_view separator);
  static std::string ToStringCodeRound(engine::Vector2 v, std::string_view separator);
  static std::string ToStringCodeRound(engine::Vector2 v, int x, int y, std::string_view separator);
  static std::string ToStringCodeCompact(engine::Vector2 v, std::string_view separator, bool zeroIsNull);

  /// The rotation code: "" (none), "1", "2", "3" (a quarter, half or three-quarter
  /// turn about the vertical axis), else the compact code of the Euler angles.
  static std::string ToStringCodeCompact(engine::Quaternion r);

  /// One component's compact text (Data model above).
  static std::string CompactPart(float c, bool zeroIsNull);
};

}  // namespace Korvi
