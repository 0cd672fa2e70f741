/*
 * Fills an area with random points by growing outwards from one random start. Both shape functions
 * feed Sample, which sizes a grid, places the first point and then keeps picking an active point
 * and trying candidates around it until no active point is left. The grid limits each distance
 * test to nearby cells. Draws come from MathUtil's shared generator, so its state decides the
 * result and each call advances it.
 */
#include "foundation/math/PoissonDiskSampler.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/MathUtil.h"
#include "foundation/runtime/Errors.h"

namespace Korvi {
namespace {

using Vector2 = engine::Vector2;
constexpr float kTwoPi = 6.2831855f;
// Far beyond any sensible grid; a larger one means a bad minimum distance.
constexpr double kMaxCells = 1e8;

float DistSq(Vector2 a, Vector2 b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  return dx * dx + dy * dy;
}

// Working data of one Sample call. Settings must be complete and the grid allocated before Add or
// TryAround runs, since both index through Cell.
struct Run {
  PoissonDiskSampler::Settings s;
  PoissonDiskSampler::State st;

  std::optional<Vector2>& Cell(int cx, int cy) {
    // Float rounding must never step past the last cell.
    cx = std::clamp(cx, 0, s.gridWidth - 1);
    cy = std::clamp(cy, 0, s.gridHeight - 1);
    return st.grid[static_cast<size_t>(cx) * static_cast<size_t>(s.gridHeight) + static_cast<size_t>(cy)];
  }
  void Add(Vector2 p) {
    int cx = static_cast<int>((p.x - s.topLeft.x) / s.cellSize);
    int cy = static_cast<int>((p.y - s.topLeft.y) / s.cellSize);
    Cell(cx, cy) = p;
    st.activePoints.push_back(p);
    st.points.push_back(p);
  }
  bool TryAround(Vector2 a) {
    // Candidates lie between one and two minimum distances from a: nearer ones would be refused
    // because of a itself.
    float rho = s.minimumDistance + s.minimumDistance * MathUtil::Random();
    float theta = kTwoPi * MathUtil::Random();
    Vector2 q{a.x + rho * std::sin(theta), a.y + rho * std::cos(theta)};
    if (q.x < s.topLeft.x || q.x > s.bottomRight.x || q.y < s.topLeft.y || q.y > s.bottomRight.y) return false;
    if (s.rejectionSqDistance > 0 && DistSq(s.center, q) > s.rejectionSqDistance) return false;
    int cx = static_cast<int>((q.x - s.topLeft.x) / s.cellSize);
    int cy = static_cast<int>((q.y - s.topLeft.y) / s.cellSize);
    // A point closer than the minimum distance is at most about 1.41 cells away on either axis, so
    // two cells each way suffice. The window is cut at the borders: with gridWidth 10 and cx = 9,
    // x runs from 7 to 9.
    for (int x = std::max(0, cx - 2); x <= std::min(s.gridWidth, cx + 3) - 1; x++)
      for (int y = std::max(0, cy - 2); y <= std::min(s.gridHeight, cy + 3) - 1; y++) {
        const auto& c = Cell(x, y);
        if (c && DistSq(*c, q) < s.minimumDistance * s.minimumDistance) return false;
      }
    Add(q);
    return true;
  }
};

}  // namespace

std::vector<Vector2> PoissonDiskSampler::SampleRectangle(Vector2 topLeft, Vector2 bottomRight, float minimumDistance,
                                                         int pointsPerIteration) {
  return Sample(topLeft, bottomRight, 0, minimumDistance, pointsPerIteration);
}

std::vector<Vector2> PoissonDiskSampler::SampleCircle(Vector2 center, float radius, float minimumDistance,
                                                      int pointsPerIteration) {
  return Sample(center - Vector2{radius, radius}, center + Vector2{radius, radius}, radius, minimumDistance,
                pointsPerIteration);
}

std::vector<Vector2> PoissonDiskSampler::Sample(Vector2 topLeft, Vector2 bottomRight, float rejectionDistance,
                                                float minimumDistance, int pointsPerIteration) {
  Run run;
  Settings& s = run.s;
  s.topLeft = topLeft;
  s.bottomRight = bottomRight;
  s.center = (topLeft + bottomRight) / 2;
  s.dimensions = bottomRight - topLeft;
  s.rejectionSqDistance = rejectionDistance > 0 ? rejectionDistance * rejectionDistance : 0;
  s.minimumDistance = minimumDistance;
  // Makes the cell diagonal equal to the minimum distance, so one slot per cell is enough for the
  // accepted points.
  s.cellSize = minimumDistance / SQUARE_ROOT_2;
  double gw = std::trunc(static_cast<double>(s.dimensions.x / s.cellSize)) + 1;
  double gh = std::trunc(static_cast<double>(s.dimensions.y / s.cellSize)) + 1;
  // The negated comparisons also catch NaN, and the sizes stay doubles until checked because
  // casting an oversized one to int is undefined. A 10 by 10 area with distance 1 gives 15 by 15
  // cells.
  if (!(minimumDistance > 0) || !(gw >= 1) || !(gh >= 1) || gw * gh > kMaxCells)
    throw ArgumentOutOfRangeError("minimumDistance", "Poisson-disk grid size is not a valid array size.");
  s.gridWidth = static_cast<int>(gw);
  s.gridHeight = static_cast<int>(gh);
  run.st.grid.assign(static_cast<size_t>(s.gridWidth) * static_cast<size_t>(s.gridHeight), std::nullopt);

  Vector2 p;
  do {
    float rx = MathUtil::Random();
    float ry = MathUtil::Random();
    // In circle mode a start in a corner of the bounding square is drawn again; about 79% of the
    // square is accepted.
    p = topLeft + Vector2{rx * s.dimensions.x, ry * s.dimensions.y};
  } while (s.rejectionSqDistance > 0 && DistSq(p, s.center) > s.rejectionSqDistance);
  run.Add(p);

  auto& active = run.st.activePoints;
  while (!active.empty()) {
    int k = MathUtil::Random(static_cast<int>(active.size()));
    // Must be a copy: TryAround can append to the active list and reallocate it.
    Vector2 a = active[static_cast<size_t>(k)];
    bool found = false;
    // Tries every candidate even after a success, so one round can add several points. With a
    // count of 0 or less the start point is the whole result.
    for (int i = 0; i < pointsPerIteration; i++) found |= run.TryAround(a);
    if (!found) active.erase(active.begin() + k);
  }
  return std::move(run.st.points);
}

}  // namespace Korvi
