/*
 * Lays out child transforms in fixed cells or in cells measured from their widgets. In both
 * classes Reposition collects the children first, then places them, and calls onReposition last,
 * so a handler sees the finished layout or the targets of running springs. The grid places in two
 * passes: each child gets a cell counted from the origin, then the whole block is shifted for the
 * pivot. The table has to measure all children before it places one, because a column's width
 * depends on every row.
 */
#include "platform/widgets/UIGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/widgets/Tweeners.h"
#include "platform/widgets/UIWidget.h"

namespace engine::ui {

std::vector<Transform*> UIGrid::GetChildList() const {
  std::vector<Transform*> list;
  for (Transform* t : transform()->children())
    if (!hideInactive || t->gameObject()->activeSelf()) list.push_back(t);
  // The sorts are stable, so children that compare equal keep their sibling order. Custom without
  // a callback leaves the sibling order as it is.
  switch (sorting) {
    case Sorting::Alphabetic:
      std::stable_sort(list.begin(), list.end(),
                       [](Transform* a, Transform* b) { return a->gameObject()->name() < b->gameObject()->name(); });
      break;
    case Sorting::Horizontal:
      std::stable_sort(list.begin(), list.end(),
                       [](Transform* a, Transform* b) { return a->localPosition().x < b->localPosition().x; });
      break;
    case Sorting::Vertical:
      std::stable_sort(list.begin(), list.end(),
                       [](Transform* a, Transform* b) { return a->localPosition().y > b->localPosition().y; });
      break;
    case Sorting::Custom:
      if (onCustomSort) std::stable_sort(list.begin(), list.end(), onCustomSort);
      break;
    case Sorting::None:
      break;
  }
  return list;
}

void UIGrid::Reposition() {
  ResetPosition(GetChildList());
  if (onReposition) onReposition();
}

// Matches only while the tween's value is exactly 0; an item that is already partly visible
// springs like the others.
bool UIGrid::IsFadingIn(const Transform* item) {
  auto* fade = item->gameObject()->GetComponent<TweenAlpha>();
  return fade && fade->enabled() && fade->value() == 0 && fade->to == 1;
}

void UIGrid::ResetPosition(const std::vector<Transform*>& list) {
  springs.clear();
  bool smooth = animateSmoothly && gameObject()->activeInHierarchy();
  // x counts along a line and y counts lines, whichever way lines run. With maxPerLine 3 and cells
  // of 200, the sixth child has x = 2, y = 1: (400, -200) when Horizontal, (200, -400) when
  // Vertical.
  int x = 0, y = 0, maxX = 0, maxY = 0;
  for (Transform* t : list) {
    float depth = t->localPosition().z;
    Vector3 pos = arrangement == Arrangement::Horizontal ? Vector3{cellWidth * x, -cellHeight * y, depth}
                                                         : Vector3{cellWidth * y, -cellHeight * x, depth};
    if (!smooth || (animateFadeIn && IsFadingIn(t))) {
      // A spring left running would pull the item back to its old target, and the pivot pass below
      // would shift that target instead of the position.
      if (auto* stale = t->gameObject()->GetComponent<SpringPosition>()) stale->SetEnabled(false);
      t->SetLocalPosition(pos);
      smooth = false;
    } else {
      springs.push_back(SpringPosition::Begin(t->gameObject(), pos, 15));
    }
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
    if (++x >= maxPerLine && maxPerLine > 0) {
      x = 0;
      ++y;
    }
  }
  if (pivot != Pivot::TopLeft && !list.empty()) {
    // The span is measured between cell origins, not outer edges. Three by two cells of 200 with a
    // Center pivot give spans of 400 and 200, so fx = 200, fy = -100 and the first cell goes to
    // (-200, 100).
    Vector2 po = UIMath::GetPivotOffset(pivot);
    float spanX = arrangement == Arrangement::Horizontal ? maxX * cellWidth : maxY * cellWidth;
    float spanY = arrangement == Arrangement::Horizontal ? maxY * cellHeight : maxX * cellHeight;
    // The block runs from (0, 0) to (spanX, -spanY); the pivot's point of it moves to the origin.
    float fx = spanX * po.x, fy = -spanY * (1 - po.y);
    for (Transform* t : list) {
      auto* spring = t->gameObject()->GetComponent<SpringPosition>();
      // An item under way must have its target shifted; moving its position would be undone by the
      // spring.
      if (spring && spring->enabled()) {
        spring->target = {spring->target.x - fx, spring->target.y - fy, spring->target.z};
      } else {
        Vector3 p = t->localPosition();
        t->SetLocalPosition({p.x - fx, p.y - fy, p.z});
      }
    }
  }
}

std::vector<Transform*> UITable::GetChildList() const {
  std::vector<Transform*> list;
  for (Transform* t : transform()->children())
    if (!hideInactive || t->gameObject()->activeSelf()) list.push_back(t);
  return list;
}

namespace {
// Bounds of the widgets of a child in its own space (x0, y0, x1, y1); a point when it has none.
Vector4 ChildBounds(Transform* t) {
  bool any = false;
  Vector4 b;
  auto visit = [&](auto&& self, Transform* n) -> void {
    // An inactive object hides its whole subtree from the measurement.
    if (!n->gameObject()->activeSelf()) return;
    if (auto* w = n->gameObject()->GetComponent<UIWidget>())
      for (const Vector3& c : w->worldCorners()) {
        Vector3 l = t->InverseTransformPoint(c);
        // The first corner seeds the box, so the child's origin is not counted unless a widget
        // covers it.
        if (!any) b = {l.x, l.y, l.x, l.y};
        b = {std::min(b.x, l.x), std::min(b.y, l.y), std::max(b.z, l.x), std::max(b.w, l.y)};
        any = true;
      }
    for (Transform* c : n->children()) self(self, c);
  };
  visit(visit, t);
  return b;
}
}  // namespace

void UITable::Reposition() {
  auto list = GetChildList();
  if (list.empty()) {
    if (onReposition) onReposition();
    return;
  }
  int cols = columns > 0 ? columns : static_cast<int>(list.size());
  // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows. The early return for an empty
  // list keeps cols from being 0 here.
  int rows = (static_cast<int>(list.size()) + cols - 1) / cols;
  std::vector<Vector4> bounds;
  for (Transform* t : list) bounds.push_back(ChildBounds(t));
  std::vector<float> colWidth(cols, 0), rowHeight(rows, 0);
  for (size_t i = 0; i < list.size(); ++i) {
    int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
    colWidth[c] = std::max(colWidth[c], bounds[i].z - bounds[i].x);
    rowHeight[r] = std::max(rowHeight[r], bounds[i].w - bounds[i].y);
  }
  float y = 0;
  for (int r = 0; r < rows; ++r) {
    float x = 0;
    for (int c = 0; c < cols; ++c) {
      size_t i = static_cast<size_t>(r * cols + c);
      if (i >= list.size()) break;
      const Vector4& b = bounds[i];
      x += padding.x;
      // Place the child's top-left corner (bottom-left when growing up) at the cell's corner.
      float px = x - b.x;
      // With padding.y 5 and bounds from -20 to 20, the first row going down gets py = -5 - 20 =
      // -25, which puts the child's top edge at -5.
      float py = direction == Direction::Down ? -(y + padding.y) - b.w : (y + padding.y) - b.y;
      float z = list[i]->localPosition().z;
      list[i]->SetLocalPosition({px, py, z});
      x += colWidth[c] + padding.x;
    }
    y += rowHeight[r] + padding.y * 2;
  }
  if (onReposition) onReposition();
}

}  // namespace engine::ui
