/*
 * Computes spring steps, pivot conversions and widget bounds without keeping state. The SpringLerp
 * overloads share SpringFactor, so numbers and vectors approach their targets at the same rate.
 */
#include "platform/widgets/UIMath.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/UIWidget.h"

namespace engine::ui {

float UIMath::SpringFactor(float strength, float deltaTime) {
  if (deltaTime > 1) deltaTime = 1;
  int ms = static_cast<int>(std::lround(deltaTime * 1000.0f));
  if (ms <= 0) return 0;
  float step = std::clamp(strength * 0.001f, 0.0f, 1.0f);
  // `keep` is the share of the distance still left. Strength 8 over 16 ms leaves 0.992^16, about
  // 0.88, so the factor is about 0.12. Two frames of 8 ms end at the same place as one of 16; a
  // frame that rounds to 0 ms moves nothing.
  float keep = 1;
  for (int i = 0; i < ms; ++i) keep *= 1 - step;  // exactly one step per millisecond
  return std::clamp(1 - keep, 0.0f, 1.0f);
}

float UIMath::SpringLerp(float from, float to, float strength, float dt) {
  return from + (to - from) * SpringFactor(strength, dt);
}
Vector2 UIMath::SpringLerp(Vector2 from, Vector2 to, float strength, float dt) {
  return from + (to - from) * SpringFactor(strength, dt);
}
Vector3 UIMath::SpringLerp(Vector3 from, Vector3 to, float strength, float dt) {
  return from + (to - from) * SpringFactor(strength, dt);
}

Vector2 UIMath::GetPivotOffset(Pivot p) {
  switch (p) {
    case Pivot::TopLeft:
      return {0, 1};
    case Pivot::Top:
      return {0.5f, 1};
    case Pivot::TopRight:
      return {1, 1};
    case Pivot::Left:
      return {0, 0.5f};
    case Pivot::Center:
      return {0.5f, 0.5f};
    case Pivot::Right:
      return {1, 0.5f};
    case Pivot::BottomLeft:
      return {0, 0};
    case Pivot::Bottom:
      return {0.5f, 0};
    case Pivot::BottomRight:
      return {1, 0};
  }
  return {0.5f, 0.5f};
}

Pivot UIMath::GetPivot(Vector2 o) {
  int col = o.x < 1.0f / 3 ? 0 : (o.x < 2.0f / 3 ? 1 : 2);
  // Rows are flipped because offsets grow upward while the table starts at the top: (0.9, 0.1)
  // gives column 2, row 2, BottomRight.
  int row = o.y < 1.0f / 3 ? 2 : (o.y < 2.0f / 3 ? 1 : 0);
  static const Pivot table[3][3] = {{Pivot::TopLeft, Pivot::Top, Pivot::TopRight},
                                    {Pivot::Left, Pivot::Center, Pivot::Right},
                                    {Pivot::BottomLeft, Pivot::Bottom, Pivot::BottomRight}};
  return table[row][col];
}

Bounds UIMath::CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content) {
  Bounds b;
  if (!relativeTo || !content) return b;
  bool any = false;
  Vector3 mn, mx;
  auto visit = [&](auto&& self, const Transform* t) -> void {
    if (!t->gameObject()->activeSelf()) return;
    // A disabled widget adds no corners, but its children are still visited; an inactive object
    // ends the walk for its whole subtree.
    if (auto* w = t->gameObject()->GetComponent<UIWidget>(); w && w->enabled())
      for (const Vector3& c : w->worldCorners()) {
        Vector3 l = relativeTo->InverseTransformPoint(c);
        mn = any ? Vector3::Min(mn, l) : l;
        mx = any ? Vector3::Max(mx, l) : l;
        any = true;
      }
    for (const Transform* c : t->children()) self(self, c);
  };
  visit(visit, content);
  if (any) b.SetMinMax(mn, mx);
  return b;
}

}  // namespace engine::ui
