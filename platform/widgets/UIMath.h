#pragma once
// Small numeric helpers of the widget toolkit.

#include "platform/engine/Math.h"

namespace engine {
class Transform;
}

namespace engine::ui {

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct UIMath {
  /// The toolkit's frame-rate independent spring: moves `from` toward `to` by the
  /// fraction strength / 1000 of the remaining distance once for every whole
  /// millisecond of `deltaTime` (capped at one second, rounded to whole milliseconds).
  static float SpringLerp(float from, float to, float strength, float deltaTime);
  static Vector2 SpringLerp(Vector2 from, Vector2 to, float strength, float deltaTime);
  static Vector3 SpringLerp(Vector3 from, Vector3 to, float strength, float deltaTime);
  /// The factor SpringLerp applies for one call: 1 - (1 - strength/1000)^ms, clamped to [0, 1].
  static float SpringFactor(float strength, float deltaTime);
  /// The offset (0..1 on each axis) of a pivot from the widget's bottom-left corner.
  static Vector2 GetPivotOffset(Pivot pivot);
  /// The pivot nearest to an offset.
  static Pivot GetPivot(Vector2 offset);
  /// Bounds of every active widget under `content` (itself included), in the space of `relativeTo`;
  /// empty (zero size at the origin) when there is none.
  static Bounds CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content);
};

}  // namespace engine::ui
