#pragma once
// The linear assignment problem: Jonker and Volgenant's shortest augmenting
// path algorithm (LAPJV) on a dense cost matrix, in single precision.

#include <vector>

namespace Korvi {

class LAPSolver {
 public:
  /// Stands for an infinite cost and pads non-square matrices.
  static constexpr float BIG = 10000;

  /// Minimises the total cost over `assigncost` (rows x cols, row-major rows of
  /// equal length). A non-square matrix is padded to n x n with BIG, and the
  /// result is the padded total, so each dummy assignment adds BIG. `rowsol`
  /// gets n entries: the column of each row when rows <= cols, otherwise the
  /// row of each column. Rows of unequal length throw ArgumentError.
  static float Solve(const std::vector<std::vector<float>>& assigncost, std::vector<int>& rowsol);
};

}  // namespace Korvi
