#pragma once
// Helpers on arrays (std::vector of fixed length by use) and grids (vectors of
// equal-length rows, row first). Every list helper of ListExtension serves
// arrays too; the ones here exist only in the array form.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/collections/KorviListUtil.h"
#include "foundation/collections/ListExtension.h"

namespace Korvi {

class ArrayExtension : public ListExtension {
 public:
  template <class T>
  using Grid = std::vector<std::vector<T>>;

  /// A new array one longer: the old elements followed by `item`.
  template <class T>
  static std::vector<T> Add(const std::vector<T>& arr, T item) {
    std::vector<T> out;
    out.reserve(arr.size() + 1);
    out.insert(out.end(), arr.begin(), arr.end());
    out.push_back(std::move(item));
    return out;
  }

  /// The elements of `a` followed by those of `b`, as a new array.
  template <class T>
  static std::vector<T> Concat(const std::vector<T>& a, const std::vector<T>& b) {
    std::vector<T> out;
    out.reserve(a.size() + b.size());
    out.insert(out.end(), a.begin(), a.end());
    out.insert(out.end(), b.begin(), b.end());
    return out;
  }
  /// The shared form keeps the original's identity rule: when `b` is empty the
  /// result is `a` itself (the same object, not a copy); otherwise a new array.
  template <class T>
  static std::shared_ptr<std::vector<T>> Concat(const std::shared_ptr<std::vector<T>>& a, const std::vector<T>& b) {
    if (!a) throw NullReferenceError();
    if (b.empty()) return a;
    return std::make_shared<std::vector<T>>(Concat(*a, b));
  }

  template <class T>
  static bool Contains(const std::vector<T>& arr, const T& item) {
    for (const auto& e : arr)
      if (e == item) return true;
    return false;
  }

  template <class T>
  static void Fill(std::vector<T>& arr, const T& item) {
    for (auto& e : arr) e = item;
  }

  /// The first element, or T{} when there is none.
  template <class T>
  static T FirstOrNull(const std::vector<T>& arr) {
    return arr.empty() ? T{} : arr.front();
  }

  /// First equal element from `startIndex`: over `count` elements, or to the end when
  /// `count` is negative; -1 when absent. A start or count outside raises OutOfRangeError.
  template <class T>
  static int IndexOf(const std::vector<T>& arr, const T& item, int startIndex = 0, int count = -1) {
    const long long n = static_cast<long long>(arr.size());
    if (startIndex < 0 || startIndex > n) throw ArgumentOutOfRangeError("startIndex");
    const long long c = count < 0 ? n - startIndex : count;
    if (c > n - startIndex) throw ArgumentOutOfRangeError("count");
    for (long long i = startIndex; i < startIndex + c; ++i)
      if (arr[static_cast<std::size_t>(i)] == item) return static_cast<int>(i);
    return -1;
  }

  /// Last equal element searching backwards from `startIndex`: over `count` elements,
  /// or to the start when `count` is negative; -1 when absent.
  template <class T>
  static int LastIndexOf(const std::vector<T>& arr, const T& item, int startIndex, int count = -1) {
    const long long n = static_cast<long long>(arr.size());
    if (n == 0) return -1;
    if (startIndex < 0 || startIndex >= n) throw ArgumentOutOfRangeError("startIndex");
    const long long c = count < 0 ? startIndex + 1LL : count;
    if (c > startIndex + 1LL) throw ArgumentOutOfRangeError("count");
    for (long long i = startIndex; i > startIndex - c; --i)
      if (arr[static_cast<std::size_t>(i)] == item) return static_cast<int>(i);
    return -1;
  }

  /// True when neither holds a distinct element that the other lacks (order and repeats ignored).
  template <class T>
  static bool SimilarTo(const std::vector<T>& a, const std::vector<T>& b) {
    for (const auto& x : a)
      if (!Contains(b, x)) return false;
    for (const auto& y : b)
      if (!Contains(a, y)) return false;
    return true;
  }

  /// Text arrays: the texts joined with `separator`, a null element adding nothing
  /// (so a, null, b with "," gives "a,,b").
  static std::string Join(const std::vector<std::optional<std::string>>& arr, std::string_view separator);
  static std::string Join(const std::vector<std::string>& arr, std::string_view separator) {
    return ListExtension::Join(arr, separator);
  }
  template <class T>
  static std::string Join(const std::vector<T>& arr, std::string_view separator) {
    return ListExtension::Join(arr, separator);
  }

  // ---- grids ----

  /// A grid larger by `expand` on every side, new cells `value`, the old cells copied to (r + expand, c + expand).
  template <class T>
  static Grid<T> ExpandArray2D(const Grid<T>& grid, int expand, const T& value) {
    const int rows = static_cast<int>(grid.size());
    const int cols = rows ? static_cast<int>(grid[0].size()) : 0;
    Grid<T> out = Korvi::ListUtil::CreateArray2D(cols + 2 * expand, rows + 2 * expand, value);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        out[static_cast<std::size_t>(r + expand)][static_cast<std::size_t>(c + expand)] =
            grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    return out;
  }

  template <class T>
  static Grid<T> FlipH(const Grid<T>& grid) {
    Grid<T> out = grid;
    for (auto& row : out) std::reverse(row.begin(), row.end());
    return out;
  }
  template <class T>
  static Grid<T> FlipV(const Grid<T>& grid) {
    return Grid<T>(grid.rbegin(), grid.rend());
  }

  /// Quarter turns of a square grid: result (r, c) = grid (n - 1 - c, r) for 90 degrees.
  /// A grid that is not square raises ArgumentError (the index mapping would leave it).
  template <class T>
  static Grid<T> Rotate90(const Grid<T>& grid) {
    return Map(grid, [&](std::size_t r, std::size_t c, std::size_t n) { return grid[n - 1 - c][r]; });
  }
  template <class T>
  static Grid<T> Rotate180(const Grid<T>& grid) {
    return Map(grid, [&](std::size_t r, std::size_t c, std::size_t n) { return grid[n - 1 - r][n - 1 - c]; });
  }
  template <class T>
  static Grid<T> Rotate270(const Grid<T>& grid) {
    return Map(grid, [&](std::size_t r, std::size_t c, std::size_t n) { return grid[c][n - 1 - r]; });
  }

  /// d = (deg + 720) mod 360 (sign of the dividend). Not a multiple of 90: logs
  /// "Invalid input `deg={0}`; degrees must be a multiple of 90" and returns the grid.
  /// 90, 180, 270 rotate; anything else (0, and what inputs below -720 leave) returns the grid.
  template <class T>
  static Grid<T> Rotate(const Grid<T>& grid, int deg) {
    const long long d = (static_cast<long long>(deg) + 720) % 360;
    if (d % 90 != 0) {
      LogRotateError(d);
      return grid;
    }
    switch (d) {
      case 90:
        return Rotate90(grid);
      case 180:
        return Rotate180(grid);
      case 270:
        return Rotate270(grid);
      default:
        return grid;
    }
  }

 private:
  static void LogRotateError(long long d);

  template <class T, class F>
  static Grid<T> Map(const Grid<T>& grid, F&& cell) {
    const std::size_t n = grid.size();
    if (n <= 1 && (n == 0 || grid[0].size() <= 1)) return grid;
    for (const auto& row : grid)
      if (row.size() != n) throw ArgumentError("The grid must be square.", "grid");
    Grid<T> out(n, std::vector<T>(n));
    for (std::size_t r = 0; r < n; ++r)
      for (std::size_t c = 0; c < n; ++c) out[r][c] = cell(r, c, n);
    return out;
  }
};

}  // namespace Korvi
