#pragma once
// Poisson-disk sampling in a rectangle or a circle: points at least
// minimumDistance apart, drawn from MathUtil's shared generator.

#include <optional>
#include <vector>

#include "platform/engine/Math.h"

namespace Korvi {

class PoissonDiskSampler {
 public:
  using Vector2 = engine::Vector2;
  static constexpr int DEFAULT_POINTS_PER_ITERATION = 30;
  static constexpr float SQUARE_ROOT_2 = 1.4142135f;

  struct Settings {
    Vector2 topLeft, bottomRight, center, dimensions;
    float rejectionSqDistance = 0;
    float minimumDistance = 0;
    float cellSize = 0;
    int gridWidth = 0, gridHeight = 0;
  };
  struct State {
    std::vector<std::optional<Vector2>> grid;  // [column * gridHeight + row]
    std::vector<Vector2> activePoints;
    std::vector<Vector2> points;
  };

  static std::vector<Vector2> SampleRectangle(Vector2 topLeft, Vector2 bottomRight, float minimumDistance,
                                              int pointsPerIteration = DEFAULT_POINTS_PER_ITERATION);
  static std::vector<Vector2> SampleCircle(Vector2 center, float radius, float minimumDistance,
                                           int pointsPerIteration = DEFAULT_POINTS_PER_ITERATION);
  /// Needs minimumDistance > 0 and topLeft <= bottomRight in both axes;
  /// otherwise throws ArgumentOutOfRangeError (no grid can be made).
  static std::vector<Vector2> Sample(Vector2 topLeft, Vector2 bottomRight, float rejectionDistance,
                                     float minimumDistance, int pointsPerIteration);
};

}  // namespace Korvi
