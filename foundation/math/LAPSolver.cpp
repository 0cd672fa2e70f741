/*
 * Assigns rows to columns at least total cost by keeping a price v per column and improving a
 * partial assignment. Three cheap stages place most rows or adjust prices, and a shortest path
 * search then places each row left over. The stages must run in this order, since each starts from
 * the prices, the assignments and the list of free rows left by the one before. All working
 * storage is local to the call.
 */
#include "foundation/math/LAPSolver.h"

#include "foundation/runtime/Errors.h"

namespace Korvi {

float LAPSolver::Solve(const std::vector<std::vector<float>>& assigncost, std::vector<int>& out) {
  const int rows = static_cast<int>(assigncost.size());
  const int cols = rows == 0 ? 0 : static_cast<int>(assigncost[0].size());
  for (const auto& r : assigncost)
    if (static_cast<int>(r.size()) != cols) throw ArgumentError("LAPSolver: rows of unequal length");
  const int n = rows > cols ? rows : cols;
  out.clear();
  if (n == 0) return 0;

  std::vector<float> c(static_cast<size_t>(n) * n, BIG);
  for (int i = 0; i < rows; i++)
    for (int j = 0; j < cols; j++) c[static_cast<size_t>(i) * n + j] = assigncost[i][j];
  auto cost = [&](int i, int j) { return c[static_cast<size_t>(i) * n + j]; };

  // rowsol and colsol are inverses of each other, with -1 for unassigned; every later stage must
  // update both together.
  std::vector<int> rowsol(n, -1), colsol(n, -1), freeRows(n), collist(n), matches(n, 0), pred(n);
  std::vector<float> v(n), d(n);

  // Column reduction, last column first.
  for (int j = n - 1; j >= 0; j--) {
    float min = cost(0, j);
    int imin = 0;
    for (int i = 1; i < n; i++)
      if (cost(i, j) < min) {
        min = cost(i, j);
        imin = i;
      }
    v[j] = min;
    // A row can be cheapest for several columns but keeps only the first one met; the others stay
    // unassigned for later stages.
    if (++matches[imin] == 1) {
      rowsol[imin] = j;
      colsol[j] = imin;
    } else {
      colsol[j] = -1;
    }
  }

  // Reduction transfer.
  int numfree = 0;
  for (int i = 0; i < n; i++) {
    if (matches[i] == 0) {
      freeRows[numfree++] = i;
    } else if (matches[i] == 1) {
      int j1 = rowsol[i];
      float min = BIG;
      for (int j = 0; j < n; j++)
        if (j != j1 && cost(i, j) - v[j] < min) min = cost(i, j) - v[j];
      // Lowers the price of the row's only column until it ties with the row's next best choice,
      // which makes that column less attractive to other rows.
      v[j1] -= min;
    }
  }

  // Augmenting row reduction, two passes.
  for (int loop = 0; loop < 2; loop++) {
    int k = 0, prvnumfree = numfree;
    // The list is rebuilt in place. Each turn reads one entry before it writes at most one, so
    // writes never overtake unread rows.
    numfree = 0;
    while (k < prvnumfree) {
      int i = freeRows[k++];
      float umin = cost(i, 0) - v[0], usubmin = BIG;
      int j1 = 0, j2 = -1;
      for (int j = 1; j < n; j++) {
        float h = cost(i, j) - v[j];
        if (h < usubmin) {
          if (h >= umin) {
            usubmin = h;
            j2 = j;
          } else {
            usubmin = umin;
            umin = h;
            j2 = j1;
            j1 = j;
          }
        }
      }
      int i0 = colsol[j1];
      if (umin < usubmin) {
        // Gives up just enough price to make the two best columns equal: reduced costs 3 and 5
        // lower v[j1] by 2. On a tie the price cannot move, so an occupied j1 is swapped for j2 if
        // one was found.
        v[j1] -= usubmin - umin;
      } else if (i0 > -1 && j2 >= 0) {
        j1 = j2;
        i0 = colsol[j2];
      }
      rowsol[i] = j1;
      colsol[j1] = i;
      if (i0 > -1) {
        if (umin < usubmin)
          freeRows[--k] = i0;  // continue the path with the displaced row at once
        else
          freeRows[numfree++] = i0;
      }
    }
  }

  // Augmentation: a shortest path search from each row still free.
  for (int f = 0; f < numfree; f++) {
    int freerow = freeRows[f];
    for (int j = 0; j < n; j++) {
      d[j] = cost(freerow, j) - v[j];
      pred[j] = freerow;
      collist[j] = j;
    }
    // collist is split in three: before low are scanned columns, low to up holds those at distance
    // min still to scan, and the rest are farther away. d is the path length to a column and pred
    // the row it was reached from.
    int low = 0, up = 0, last = 0, endofpath = -1;
    float min = 0;
    bool unassignedfound = false;
    do {
      if (up == low) {
        last = low - 1;
        min = d[collist[up++]];
        for (int k = up; k < n; k++) {
          int j = collist[k];
          float h = d[j];
          if (h <= min) {
            if (h < min) {
              up = low;
              min = h;
            }
            collist[k] = collist[up];
            collist[up++] = j;
          }
        }
        for (int k = low; k < up; k++)
          if (colsol[collist[k]] < 0) {
            endofpath = collist[k];
            unassignedfound = true;
            break;
          }
      }
      if (!unassignedfound) {
        int j1 = collist[low++];
        int i = colsol[j1];
        float h = cost(i, j1) - v[j1] - min;
        for (int k = up; k < n; k++) {
          int j = collist[k];
          float v2 = cost(i, j) - v[j] - h;
          if (v2 < d[j]) {
            pred[j] = i;
            if (v2 == min) {
              if (colsol[j] < 0) {
                endofpath = j;
                unassignedfound = true;
                break;
              }
              collist[k] = collist[up];
              collist[up++] = j;
            }
            d[j] = v2;
          }
        }
      }
    } while (!unassignedfound);

    // Only columns settled at a distance below the final min change price, which keeps the
    // existing assignments optimal.
    for (int k = 0; k <= last; k++) {
      int j1 = collist[k];
      v[j1] += d[j1] - min;
    }
    int i;
    // Walks back from the free column, giving each row on the path its new column and moving on to
    // the one it gave up, until the row that started the search is placed.
    do {
      i = pred[endofpath];
      colsol[endofpath] = i;
      int j1 = endofpath;
      endofpath = rowsol[i];
      rowsol[i] = j1;
    } while (i != freerow);
  }

  float total = 0;
  for (int i = 0; i < n; i++) total += cost(i, rowsol[i]);
  // A 3 x 2 input returns three rows by column; entry 2 is the row matched to the padding column,
  // and BIG is part of the total.
  out = rows <= cols ? rowsol : colsol;
  return total;
}

}  // namespace Korvi
