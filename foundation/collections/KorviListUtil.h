#pragma once
// The framework's list builders: filled lists and grids, value splitting,
// stepped sequences and spiral points. Grids are vectors of rows.

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/runtime/Errors.h"
#include "platform/engine/Math.h"

namespace Korvi {

class ListUtil {
 public:
  /// A new list of `length` entries, each `value`. A negative length raises ArgumentError.
  template <class T>
  static std::vector<T> Populate(int length, const T& value) {
    CheckLength(length);
    return std::vector<T>(static_cast<std::size_t>(length), value);
  }
  template <class T>
  static std::vector<T> PopulateArray(int length, const T& value) {
    return Populate(length, value);
  }

  /// A grid of `rows` rows and `cols` columns (note: columns first), every cell `value`.
  template <class T>
  static std::vector<std::vector<T>> CreateArray2D(int cols, int rows, const T& value) {
    CheckLength(cols);
    CheckLength(rows);
    return std::vector<std::vector<T>>(static_cast<std::size_t>(rows),
                                       std::vector<T>(static_cast<std::size_t>(cols), value));
  }

  /// `value` split into `length` integer parts that add up to it: every part the
  /// floor of value / length, the first (value - length x floor) parts one more.
  /// 10 into 3 gives 4, 3, 3; -7 into 3 gives -2, -2, -3. A length of 0 gives no parts.
  static std::vector<int> SplitValues(int length, int value);

  /// `length` values start, start + step, ...; with `except`, the distinct values
  /// not in `except`, in order of first occurrence.
  static std::vector<int> NumericArray(int length, int start, int step, const std::vector<int>* except = nullptr);
  static std::vector<int> NumericList(int length, int start, int step, const std::vector<int>* except = nullptr) {
    return NumericArray(length, start, step, except);
  }

  /// The w x h points of a rectangle around the origin in spiral order:
  /// (0,0), (1,0), (1,1), (0,1), (-1,1), ... each kept when inside the rectangle.
  static std::vector<engine::Vector2Int> CreateSpiralPoints(int w, int h);

 private:
  static void CheckLength(int length) {
    if (length < 0) throw ArgumentOutOfRangeError("length", "Length must be non-negative.");
  }
};

}  // namespace Korvi
