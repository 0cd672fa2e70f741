#pragma once
// A two-dimensional array over one flat store in column-major order: cell
// (row, column) is data[row + columnIndexes[column]], columnIndexes[c] = rows x c.
// Every access is bounds-checked (OutOfRangeError), the row included, so a bad
// row can never read a neighbouring column's cell.

#include <span>
#include <vector>

#include "foundation/runtime/Checked.h"
#include "foundation/runtime/Errors.h"

namespace Korvi {

template <class T>
class DenseArray {
 public:
  DenseArray(int cols, int rows) : cols_(cols), rows_(rows) {
    if (cols < 0) throw ArgumentOutOfRangeError("cols");
    if (rows < 0) throw ArgumentOutOfRangeError("rows");
    length_ = CheckedMul(cols, rows);
    data_.resize(static_cast<std::size_t>(length_));
    for (int c = 0; c < cols; ++c) columnIndexes_.push_back(rows * c);
  }
  /// From a grid of rows (first index the row).
  explicit DenseArray(const std::vector<std::vector<T>>& grid)
      : DenseArray(grid.empty() ? 0 : static_cast<int>(grid[0].size()), static_cast<int>(grid.size())) {
    for (int r = 0; r < rows_; ++r) {
      if (static_cast<int>(grid[static_cast<std::size_t>(r)].size()) != cols_)
        throw ArgumentError("The grid must be rectangular.", "source");
      for (int c = 0; c < cols_; ++c) (*this)(r, c) = grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    }
  }

  int cols() const { return cols_; }
  int rows() const { return rows_; }
  int length() const { return length_; }

  T& operator()(int row, int column) { return data_[Cell(row, column)]; }
  const T& operator()(int row, int column) const { return data_[Cell(row, column)]; }
  T& operator[](int i) { return data_.at(Flat(i)); }
  const T& operator[](int i) const { return data_.at(Flat(i)); }

  std::vector<T> GetRow(int rowindex) const {
    std::vector<T> out;
    out.reserve(static_cast<std::size_t>(cols_));
    for (int c = 0; c < cols_; ++c) out.push_back((*this)(rowindex, c));
    return out;
  }
  std::vector<T> GetColumn(int columnindex) const {
    std::vector<T> out;
    out.reserve(static_cast<std::size_t>(rows_));
    for (int r = 0; r < rows_; ++r) out.push_back((*this)(r, columnindex));
    return out;
  }

  void Reset(const T& v) {
    for (auto& cell : data_) cell = v;
  }

  /// Copies the first min(items, cols) items into the row. A row outside raises
  /// ArgumentOutOfRangeError naming "row", null items ArgumentNullError naming "items";
  /// nothing is written then.
  void SetRow(int row, const std::vector<T>* items) {
    if (row < 0 || row >= rows_) throw ArgumentOutOfRangeError("row");
    if (!items) throw ArgumentNullError("items");
    const int n = std::min(static_cast<int>(items->size()), cols_);
    for (int c = 0; c < n; ++c) (*this)(row, c) = (*items)[static_cast<std::size_t>(c)];
  }
  void SetRow(int row, const std::vector<T>& items) { SetRow(row, &items); }
  void SetColumn(int column, const std::vector<T>* items) {
    if (column < 0 || column >= cols_) throw ArgumentOutOfRangeError("column");
    if (!items) throw ArgumentNullError("items");
    const int n = std::min(static_cast<int>(items->size()), rows_);
    for (int r = 0; r < n; ++r) (*this)(r, column) = (*items)[static_cast<std::size_t>(r)];
  }
  void SetColumn(int column, const std::vector<T>& items) { SetColumn(column, &items); }

  /// The flat cells in storage order: all rows of column 0, then column 1, ...
  auto begin() const { return data_.begin(); }
  auto end() const { return data_.end(); }

 private:
  std::size_t Cell(int row, int column) const {
    if (column < 0 || column >= cols_ || row < 0 || row >= rows_) throw OutOfRangeError();
    return static_cast<std::size_t>(row + columnIndexes_[static_cast<std::size_t>(column)]);
  }
  std::size_t Flat(int i) const {
    if (i < 0 || i >= length_) throw OutOfRangeError();
    return static_cast<std::size_t>(i);
  }

  int cols_, rows_, length_ = 0;
  std::vector<T> data_;
  std::vector<int> columnIndexes_;
};

}  // namespace Korvi
