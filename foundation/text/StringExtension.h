#pragma once
// Readers of the stored vector, rotation and colour codes (see
// VectorTextCodes.h for the writers), and four small text helpers that count
// 16-bit units.
//
// Numbers in a code: optional white space, an optional "+" or "-", digits with
// an optional "." and fraction (either side may be empty, not both), an
// optional exponent, optional white space; "." is the decimal mark whatever the
// user's region. Anything else raises FormatError; too few parts for the
// one-argument forms raise OutOfRangeError; nothing is cached then.
//
// Parse caches: each reader family keeps its results in an LRU cache of 100
// texts, made on first use and kept for the run. Both ToVector3 forms share one
// cache, and the one-argument form looks the cache up before its special texts
// "1", "2", "3": once the form with a default has read "1" as (1, y, z), the
// one-argument form reads "1" the same way. Callers rely on that order, so it
// stays. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Korvi {

class StringExtension {
 public:
  /// "", "0": zero (not cached); cached texts; "1", "2", "3": (0, 90, 0), (0, 180, 0),
  /// (0, 270, 0) (not cached); else x, y, z from the first three ","-parts (an empty
  /// part reads 0, later parts are ignored).
  static engine::Vector3 ToVector3(std::string_view str);
  /// "": defaultValue; else each present, non-empty part replaces that component of
  /// defaultValue. No special texts.
  static engine::Vector3 ToVector3(std::string_view str, engine::Vector3 defaultValue);
  static engine::Vector2 ToVector2(std::string_view str);
  static engine::Vector2 ToVector2(std::string_view str, engine::Vector2 defaultValue);
  /// "", "0": identity; "1", "2", "3": the yaw of 90, 180, 270 degrees; else Euler
  /// angles x, y, z in degrees.
  static engine::Quaternion ToQuaternion(std::string_view str);
  /// "": (0, 0, 0, 0); else the HTML colour text ("#" with 3, 4, 6 or 8 hex digits, or
  /// a colour name); a text the parser rejects gives (0, 0, 0, 0), cached like any other.
  static engine::Color ToColor(std::string_view str);

  static std::vector<float> ToFloatArray(std::string_view str);
  /// With a ",": one integer per part ("12,3" gives 12, 3); without: one digit per
  /// character ("105" gives 1, 0, 5; "" gives an empty array).
  static std::vector<int> ToIntArray(std::string_view str);

  static std::string Reverse(std::string_view str);
  /// The first |length| units when fewer than the text has, else the text itself.
  static std::string Left(std::string_view str, int length);
  static std::string Right(std::string_view str, int length);
  /// `str` without one leading occurrence of `start`.
  static std::string EnsureNotStartWith(std::string_view str, std::string_view start);

  /// The float grammar above (exposed for the other code readers).
  static float ParseCodeFloat(std::string_view part);
};

}  // namespace Korvi
